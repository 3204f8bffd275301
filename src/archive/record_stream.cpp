/*
 * Walks length-prefixed records and hands each usable one to a callback, as a direct view of the
 * stream or, for 'S' records, rebuilt in one local buffer.
 */
#include "archive/record_stream.h"

#include <algorithm>
#include <array>

#include "archive/le_bytes.h"

namespace quill {

void ForEachRecord(std::span<const std::uint8_t> stream,
                   const std::function<void(std::span<const std::uint8_t>, std::uint8_t)>& line) {
  LeReader reader(stream);
  std::uint32_t length = 0;
  std::array<std::uint8_t, kMaxLineLength> text{};
  while (reader.ReadU32(length)) {
    const std::size_t at = reader.Position();
    if (length > stream.size() - at)
      return;
    const std::span<const std::uint8_t> payload = stream.subspan(at, length);
    // Moving on before the payload is examined lets each continue below skip a whole record.
    reader.SetPosition(at + length);
    if (payload.empty())
      continue;
    if (payload[0] == 'S') {
      // 'S', four key bytes, then the text; the line is 'S' and the text.
      if (payload.size() < 5)
        continue;
      // Counts 'S' plus the text: a 9-byte payload gives 5. The buffer is reused, so the callback
      // must copy what it keeps.
      const std::size_t n = std::min(payload.size() - 4, kMaxLineLength);
      text[0] = 'S';
      std::copy_n(payload.begin() + 5, n - 1, text.begin() + 1);
      line(std::span<const std::uint8_t>(text.data(), n), payload[1]);
    } else {
      line(payload.first(std::min(payload.size(), kMaxLineLength)), 0);
    }
  }
}

}  // namespace quill
