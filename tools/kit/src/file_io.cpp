/*
 * Moves whole files between disk and memory as raw bytes, in one call each, and reports failure
 * only through the return value.
 */
#include "kit/file_io.h"

#include <fstream>
#include <iterator>

namespace quill::kit {

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An empty file still opens and gives an empty vector, so callers can tell it from a failed
  // open.
  if (!in)
    return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad())
    return std::nullopt;
  return bytes;
}

bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out)
    return false;
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace quill::kit
