// A whole file mapped read-only into memory, unmapped when the object goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quill::platform {

class MappedFile {
 public:
  // None when the file cannot be opened, is empty or cannot be mapped.
  static std::unique_ptr<MappedFile> Open(const std::string& path);
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  const std::uint8_t* Data() const { return data_; }
  std::size_t Size() const { return size_; }

 private:
  MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace quill::platform
