// Little-endian fields of archive data, and a reader that takes a field only when it lies wholly
// inside its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quill {

inline std::uint32_t LoadU32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

class LeReader {
 public:
  explicit LeReader(std::span<const std::uint8_t> bytes, std::size_t position = 0)
      : bytes_(bytes), position_(position) {}

  // False, with value unchanged and nothing consumed, when the field does not fit.
  bool ReadU32(std::uint32_t& value) {
    if (Remaining() < 4)
      return false;
    value = LoadU32(bytes_.data() + position_);
    position_ += 4;
    return true;
  }
  bool ReadI32(std::int32_t& value) {
    std::uint32_t v = 0;
    if (!ReadU32(v))
      return false;
    value = static_cast<std::int32_t>(v);
    return true;
  }

  std::size_t Position() const { return position_; }
  void SetPosition(std::size_t position) { position_ = position; }
  std::size_t Remaining() const {
    return position_ < bytes_.size() ? bytes_.size() - position_ : 0;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_;
};

}  // namespace quill
