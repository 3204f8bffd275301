// Whole files read and written as bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quill::kit {

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path);
bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace quill::kit
