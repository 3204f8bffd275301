// Shift-JIS (code page 932) at the edges: window titles, dialogs, font lookup, file names.
#pragma once

#include <string>
#include <string_view>

namespace quill::platform {

class TextCodec {
 public:
  virtual ~TextCodec() = default;
  // Undecodable bytes become U+FFFD.
  virtual std::string SjisToUtf8(std::string_view sjis) const = 0;
  virtual std::u32string SjisToUtf32(std::string_view sjis) const = 0;
  // Characters without a Shift-JIS form become '?'.
  virtual std::string Utf8ToSjis(std::string_view utf8) const = 0;
};

}  // namespace quill::platform
