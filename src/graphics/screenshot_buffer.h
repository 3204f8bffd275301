// The capture buffer opcode 149 makes and frees: 8-bit RGB rows of the screen size, listed from
// the bottom row of the screen up (the first row in memory is the top one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quill {

class ScreenshotBuffer {
 public:
  // Makes the buffer for a width × height screen, cleared; a buffer already made stays as it
  // is, contents and place alike.
  void Make(int width, int height);
  void Free();
  bool Empty() const { return bytes_.empty(); }
  std::size_t Size() const { return bytes_.size(); }
  const std::uint8_t* Data() const { return bytes_.data(); }
  std::size_t RowCount() const { return rows_.size(); }
  // Row i from the bottom of the screen.
  std::uint8_t* Row(std::size_t i) const { return rows_[i]; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint8_t*> rows_;
};

}  // namespace quill
