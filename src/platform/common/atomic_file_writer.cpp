#include "platform/common/atomic_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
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
    if (put <= 0) {
      if (put == 0)
        errno = ENOSPC;  // nothing taken and no error: the device is full
      return false;
    }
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

WriteResult Failure(int error) {
  return {false, std::strerror(error)};
}

// What mkstemp puts in place of the pattern's six Xs: letters and digits.
constexpr std::size_t kUniqueLength = 6;

}  // namespace

WriteResult AtomicFileWriter::Write(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path.empty())
    return Failure(ENOENT);
  if (failStep_ == Step::Open)
    return Failure(EACCES);
  std::string name = path + "." + std::string(kUniqueLength, 'X');
  std::vector<char> pattern(name.begin(), name.end());
  pattern.push_back('\0');
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0)
    return Failure(errno);
  const std::string temporary(pattern.data());
  // Readable by others as a file made by a plain create would be.
  ::fchmod(fd, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);

  // The first step that fails gives the reason; a failure of the test seam stands for a full
  // disk (or, at the rename, a folder that refuses it).
  int error = 0;
  if (failStep_ == Step::Write) {
    WriteAll(fd, bytes.data(), std::min(failAfter_, bytes.size()));
    error = ENOSPC;
  } else if (!WriteAll(fd, bytes.data(), bytes.size())) {
    error = errno;
  }
  if (error == 0 && failStep_ == Step::Flush)
    error = ENOSPC;
  else if (error == 0 && ::fsync(fd) != 0)
    error = errno;
  if (::close(fd) != 0 && error == 0)
    error = errno;
  if (error == 0 && failStep_ == Step::Rename)
    error = EACCES;
  else if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
    error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return Failure(error);
  }
  // The data is in place; a folder that cannot be synced loses nothing already renamed.
  SyncFolder(FolderOf(path));
  return {true, {}};
}

void AtomicFileWriter::RemoveLeftovers(const std::string& folder,
                                       const std::function<bool(std::string_view name)>& ours) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir)
    return;
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name(entry->d_name);
    if (name.size() <= kUniqueLength + 1 || name[name.size() - kUniqueLength - 1] != '.')
      continue;
    const std::string_view unique = name.substr(name.size() - kUniqueLength);
    if (!std::all_of(unique.begin(), unique.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      continue;
    if (!ours(name.substr(0, name.size() - kUniqueLength - 1)))
      continue;
    const std::string path = folder + "/" + std::string(name);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
      leftovers.push_back(path);
  }
  for (const std::string& path : leftovers)
    ::unlink(path.c_str());
}

}  // namespace quill::platform
