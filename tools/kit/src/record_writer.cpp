/*
 * Appends one script line to a buffer behind a low-byte-first 32-bit length, slipping a four-byte
 * key field in after the 'S' of a message line.
 */
#include "kit/record_writer.h"

namespace quill::kit {

void AppendLineRecord(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> line,
                      std::uint8_t key) {
  const bool message = !line.empty() && line[0] == 'S';
  // The key field counts too: a 9-byte 'S' line is recorded as 13.
  const auto length = static_cast<std::uint32_t>(line.size() + (message ? 4 : 0));
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  if (message) {
    out.push_back('S');
    out.insert(out.end(), {key, 0, 0, 0});
    out.insert(out.end(), line.begin() + 1, line.end());
  } else {
    out.insert(out.end(), line.begin(), line.end());
  }
}

}  // namespace quill::kit
