// Whole files as bytes, and their modification time, for tests of what the engine writes.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace quill::test {

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Sets the file's access and modification times; the test fails when it cannot.
void SetFileTime(const std::string& path, std::time_t t);

}  // namespace quill::test
