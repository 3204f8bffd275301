/*
 * Measures a file once when it opens and checks later reads against that size, so a range past the
 * end fails before any seek.
 */
#include "archive/data_file.h"

#include <sys/types.h>

#include <cerrno>

namespace quill {

bool DataFile::Open(const std::string& path) {
  file_.reset(std::fopen(path.c_str(), "rb"));
  size_ = 0;
  path_ = path;
  openError_ = file_ ? 0 : errno;
  if (!file_)
    return false;
  if (fseeko(file_.get(), 0, SEEK_END) != 0) {
    // Kept before reset, because fclose can change errno.
    openError_ = errno;
    file_.reset();
    return false;
  }
  const off_t end = ftello(file_.get());
  if (end < 0) {
    openError_ = errno;
    file_.reset();
    return false;
  }
  size_ = static_cast<std::uint64_t>(end);
  return true;
}

bool DataFile::ReadAt(std::uint64_t offset, void* destination, std::size_t n) {
  // Testing offset first keeps the subtraction from wrapping: with size 100 and offset 90, n may
  // be at most 10.
  if (!file_ || offset > size_ || size_ - offset < n)
    return false;
  // Lets an empty file read as an empty vector, whose data() may be null.
  if (n == 0)
    return true;
  if (fseeko(file_.get(), static_cast<off_t>(offset), SEEK_SET) != 0)
    return false;
  return std::fread(destination, 1, n, file_.get()) == n;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  DataFile file;
  if (!file.Open(path))
    return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
  if (!file.ReadAt(0, bytes.data(), bytes.size()))
    return std::nullopt;
  return bytes;
}

}  // namespace quill
