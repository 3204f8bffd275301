// A data file read per entry: opened once, read at an offset, closed when destroyed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quill {

class DataFile {
 public:
  // False when the file cannot be opened; the file is then closed.
  bool Open(const std::string& path);
  void Close() { file_.reset(); }
  bool IsOpen() const { return file_ != nullptr; }
  // The path of the last Open, whether or not it opened.
  const std::string& Path() const { return path_; }
  // The system's error number of the last Open that failed, else 0.
  int OpenError() const { return openError_; }
  std::uint64_t Size() const { return size_; }

  // Reads n bytes at offset into destination; false (destination's contents unspecified) when
  // the file is closed or holds fewer bytes there.
  bool ReadAt(std::uint64_t offset, void* destination, std::size_t n);

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::uint64_t size_ = 0;
  std::string path_;
  int openError_ = 0;
};

// The whole file, or none when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

}  // namespace quill
