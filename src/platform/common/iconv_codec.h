// Shift-JIS conversion through the C library's iconv (code page 932).
#pragma once

#include "platform/text_codec.h"

namespace quill::platform {

class IconvCodec final : public TextCodec {
 public:
  std::string SjisToUtf8(std::string_view sjis) const override;
  std::u32string SjisToUtf32(std::string_view sjis) const override;
  std::string Utf8ToSjis(std::string_view utf8) const override;
};

}  // namespace quill::platform
