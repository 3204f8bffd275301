/*
 * Maps a file through a descriptor that lives only as long as Open; the object then owns the
 * mapping alone.
 */
#include "platform/common/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quill::platform {

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return nullptr;
  struct stat st {};
  void* data = MAP_FAILED;
  // mmap refuses a length of zero, so an empty file leaves data at MAP_FAILED.
  if (fstat(fd, &st) == 0 && st.st_size > 0)
    data = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);  // the mapping holds the file
  if (data == MAP_FAILED)
    return nullptr;
  return std::unique_ptr<MappedFile>(
      new MappedFile(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(st.st_size)));
}

MappedFile::~MappedFile() {
  // Open constructs an object only for a successful mapping, so no test is needed here.
  munmap(const_cast<std::uint8_t*>(data_), size_);
}

}  // namespace quill::platform
