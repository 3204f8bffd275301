/*
 * Converts text between code page 932 and Unicode by running iconv over a growing output buffer.
 * The three public methods differ in the target set and in the replacement they pass to Convert,
 * which must already be encoded in that target set. Decoding takes the whole text in one call,
 * while encoding goes character by character so that one bad character costs one "?".
 */
#include "platform/common/iconv_codec.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace quill::platform {
namespace {

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Converts in one pass; a byte sequence the source set cannot decode becomes `bad` in the
// output and the conversion goes on after skipping `skip` input bytes.
std::string Convert(const char* to, const char* from, std::string_view in, std::string_view bad,
                    std::size_t skip) {
  iconv_t raw = iconv_open(to, from);
  // A failed open is reported as -1, not null, so it is tested before the handle gets an owner.
  // The input is then returned unconverted.
  if (raw == reinterpret_cast<iconv_t>(-1))
    return std::string(in);
  std::unique_ptr<void, IconvCloser> cd(raw);
  std::string out;
  // One input byte can become four bytes of UTF-32.
  out.resize(in.size() * 4 + 16);
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  while (inLeft > 0) {
    const std::size_t r = iconv(raw, &inPtr, &inLeft, &outPtr, &outLeft);
    if (r != static_cast<std::size_t>(-1))
      break;
    if (errno == E2BIG) {
      // Growing may move the string's storage, so the write pointer is rebuilt from the count of
      // bytes used: with 20 bytes and 3 left, 17 are used, and 23 are left after doubling.
      const std::size_t used = out.size() - outLeft;
      out.resize(out.size() * 2);
      outPtr = out.data() + used;
      outLeft = out.size() - used;
      continue;
    }
    // EILSEQ or EINVAL: replace and skip.
    if (outLeft < bad.size() + 4) {
      const std::size_t used = out.size() - outLeft;
      out.resize(out.size() * 2 + bad.size());
      outPtr = out.data() + used;
      outLeft = out.size() - used;
    }
    for (char c : bad) {
      *outPtr++ = c;
      --outLeft;
    }
    // A truncated sequence at the end may be shorter than skip.
    const std::size_t n = std::min(skip, inLeft);
    inPtr += n;
    inLeft -= n;
  }
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

std::string IconvCodec::SjisToUtf8(std::string_view sjis) const {
  return Convert("UTF-8", "CP932", sjis, "\xEF\xBF\xBD", 1);
}

std::u32string IconvCodec::SjisToUtf32(std::string_view sjis) const {
  // The replacement is U+FFFD in little-endian order; its length is given because the literal
  // contains zero bytes.
  const std::string bytes = Convert("UTF-32LE", "CP932", sjis, std::string("\xFD\xFF\0\0", 4), 1);
  std::u32string out(bytes.size() / 4, U'\0');
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
    out[i] = static_cast<char32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                   (static_cast<std::uint32_t>(b[3]) << 24));
  }
  return out;
}

std::string IconvCodec::Utf8ToSjis(std::string_view utf8) const {
  // An invalid or unmappable character is skipped whole (its UTF-8 length).
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // A stray continuation byte (0x80 to 0xBF) counts as one, so the loop always advances. 0xE3
    // gives 3, and substr shortens a character cut off by the end of the text.
    const std::size_t len = lead < 0x80    ? 1
                            : lead >= 0xF0 ? 4
                            : lead >= 0xE0 ? 3
                            : lead >= 0xC0 ? 2
                                           : 1;
    const std::string_view ch = utf8.substr(i, len);
    std::string conv = Convert("CP932", "UTF-8", ch, "?", ch.size());
    out += conv;
    i += len;
  }
  return out;
}

}  // namespace quill::platform
