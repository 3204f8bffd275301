// One compiled script line: message text ('S' first) or a command ('M' first) made of tagged
// operands, with the position of the next byte to decode.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quill {

class ScriptLine {
 public:
  static constexpr std::int32_t kCapacity = 1024;

  void Clear();
  void CopyFrom(const ScriptLine& other) { *this = other; }
  void Assign(const ScriptLine& other);
  // The string's bytes, cut to the line's capacity.
  void SetText(std::string_view s);

  // The text is exactly s (the end line is recognised this way).
  bool TextIs(std::string_view s) const;
  bool IsEndLine() const;
  bool Empty() const { return length == 0; }
  // Byte at index i, 0 outside the line's capacity (the text is zero-filled).
  std::uint8_t At(std::int64_t i) const {
    return i >= 0 && i < kCapacity ? text[static_cast<std::size_t>(i)] : 0;
  }

  std::array<std::uint8_t, kCapacity> text{};
  std::int32_t readPosition = 0;
  std::int32_t length = 0;
  std::int32_t key = 0;
};

// The text of the line returned past the last line of a script.
inline constexpr std::string_view kFileEndText = "<File End>";

}  // namespace quill
