/*
 * Converts UTF-8 text to Shift-JIS bytes (code page 932) with iconv, one whole string per call.
 */
#include "kit/sjis.h"

#include <iconv.h>

#include <vector>

namespace quill::kit {

bool Utf8ToSjis(std::string_view text, std::string& out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1))
    return false;
  std::string in(text);
  std::vector<char> buffer(in.size() * 2 + 4);
  char* src = in.data();
  std::size_t srcLeft = in.size();
  char* dst = buffer.data();
  std::size_t dstLeft = buffer.size();
  const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  // The caller's string is assigned only after this check, so malformed or incomplete input leaves
  // it as it was.
  if (r == static_cast<std::size_t>(-1) || srcLeft != 0)
    return false;
  out.assign(buffer.data(), static_cast<std::size_t>(dst - buffer.data()));
  return true;
}

}  // namespace quill::kit
