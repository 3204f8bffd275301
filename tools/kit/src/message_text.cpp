/*
 * Builds message records whose text is XORed with a key taken from its own length, and ruby groups
 * to place in that text. MessageTextRecord frames the output of ScrambleMessageText, which steps
 * through two-byte characters and recognises the groups RubyGroup makes.
 */
#include "kit/message_text.h"

#include <stdexcept>

namespace quill::kit {
namespace {

// Least significant byte first, whatever the host's byte order.
void AppendU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string RubyGroup(std::string_view rubySjis, std::string_view baseSjis) {
  // Each count is stored in one byte and counts characters, hence the limit of 510 bytes.
  if (rubySjis.size() % 2 != 0 || baseSjis.size() % 2 != 0 || rubySjis.size() > 510 ||
      baseSjis.size() > 510)
    throw std::invalid_argument("ruby and base must be two-byte characters, at most 255 each");
  std::string out = "\xFF\xFF";
  out.push_back(static_cast<char>(rubySjis.size() / 2));
  out += rubySjis;
  out.push_back(static_cast<char>(baseSjis.size() / 2));
  out += baseSjis;
  return out;
}

std::string ScrambleMessageText(std::string_view clear, std::uint8_t key, std::uint8_t term) {
  // The sum wraps at 256; this key covers the second byte of each drawn character.
  const auto k2 = static_cast<std::uint8_t>(key + term);
  std::string out(clear);
  std::size_t i = 0;
  auto drawn = [&](std::size_t at) {
    out[at] = static_cast<char>(static_cast<std::uint8_t>(clear[at]) ^ key);
    if (at + 1 < clear.size())
      out[at + 1] = static_cast<char>(static_cast<std::uint8_t>(clear[at + 1]) ^ k2);
  };
  auto plain = [&](std::size_t at, std::size_t n) {
    for (std::size_t j = at; j < at + n && j < clear.size(); ++j)
      out[j] = static_cast<char>(static_cast<std::uint8_t>(clear[j]) ^ key);
  };
  while (i < clear.size()) {
    if (i + 1 < clear.size() && static_cast<std::uint8_t>(clear[i]) == 0xFF &&
        static_cast<std::uint8_t>(clear[i + 1]) == 0xFF && i + 2 < clear.size()) {
      // The marker, count and ruby take only the first key. With n = 2 that is 7 bytes, and the
      // base count follows at i + 7.
      const std::size_t n = static_cast<std::uint8_t>(clear[i + 2]);
      plain(i, 3 + 2 * n);
      i += 3 + 2 * n;
      if (i >= clear.size())
        break;
      const std::size_t m = static_cast<std::uint8_t>(clear[i]);
      plain(i, 1);
      ++i;
      for (std::size_t j = 0; j < m && i < clear.size(); ++j, i += 2)
        drawn(i);
      continue;
    }
    drawn(i);
    i += 2;
  }
  return out;
}

std::string MessageTextRecord(std::string_view clear, std::uint8_t term) {
  // For 10 bytes of text this is 11, which is also the key, and the leading size is 15: the 'S',
  // this field and the text.
  const std::uint32_t lineLength = static_cast<std::uint32_t>(clear.size() + 1);
  const auto key = static_cast<std::uint8_t>(lineLength & 0xFF);
  std::string out;
  AppendU32(out, static_cast<std::uint32_t>(clear.size() + 5));
  out.push_back('S');
  AppendU32(out, lineLength);
  out += ScrambleMessageText(clear, key, term);
  return out;
}

}  // namespace quill::kit
