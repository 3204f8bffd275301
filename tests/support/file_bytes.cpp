/*
 * Reads and writes whole files in binary mode, so no byte is converted on the way, and sets their
 * times through utime.
 */
#include "support/file_bytes.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <fstream>
#include <iterator>

namespace quill::test {

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, just as an empty file does.
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void SetFileTime(const std::string& path, std::time_t t) {
  const utimbuf times{t, t};
  EXPECT_EQ(utime(path.c_str(), &times), 0) << path;
}

}  // namespace quill::test
