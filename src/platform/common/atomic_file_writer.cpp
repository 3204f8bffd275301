#include "platform/common/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace quill::platform {
namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t n) {
  while (n > 0) {
    const ssize_t put = ::write(fd, bytes, n);
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0)
      return false;
    bytes += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

// The folder's entry of the renamed file reaches the disk too.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

bool AtomicFileWriter::Write(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path.empty() || failStep_ == Step::Open)
    return false;
  std::string name = path + ".XXXXXX";
  std::vector<char> pattern(name.begin(), name.end());
  pattern.push_back('\0');
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0)
    return false;
  const std::string temporary(pattern.data());
  // Readable by others as a file made by a plain create would be.
  ::fchmod(fd, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);

  bool ok = true;
  if (failStep_ == Step::Write) {
    WriteAll(fd, bytes.data(), std::min(failAfter_, bytes.size()));
    ok = false;
  } else {
    ok = WriteAll(fd, bytes.data(), bytes.size());
  }
  if (ok)
    ok = failStep_ != Step::Flush && ::fsync(fd) == 0;
  if (::close(fd) != 0)
    ok = false;
  if (ok)
    ok = failStep_ != Step::Rename && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The data is in place; a folder that cannot be synced loses nothing already renamed.
  SyncFolder(FolderOf(path));
  return true;
}

}  // namespace quill::platform
