// LZSS encoder for the archives' format (the mirror of the engine's decoder): greedy parsing
// with one step of lazy matching over hash chains, references into the ring's initial zeros
// included.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quill::kit {

std::vector<std::uint8_t> LzssEncode(std::span<const std::uint8_t> input);

}  // namespace quill::kit
