#include "archive/lzss.h"

#include <cstring>

namespace quill::lzss {
namespace {

constexpr std::size_t kRingMask = kRingSize - 1;
// A whole flag group: one flag byte and eight references.
constexpr std::size_t kGroupInput = 17;
// Room for a whole group of the longest references, plus the overrun of the 8-byte copies.
constexpr std::size_t kGroupOutput = 8 * kMaxMatch + 8;

// The ring is never materialised: the ring position of output byte i is (kRingStart + i) mod
// 4096, so a reference reads the output `back` bytes behind the write position, and anything
// before the start of the output reads the ring's initial zeros.
inline std::size_t BackDistance(std::size_t written, std::size_t position) {
  const std::size_t back = (kRingStart + written - position) & kRingMask;
  return back == 0 ? kRingSize : back;
}

// Copies a reference that reaches before the start of the output (only in the first 4 KiB).
inline void CopyFromRingStart(std::uint8_t* out, std::size_t written, std::size_t back,
                              std::size_t length) {
  for (std::size_t k = 0; k < length; ++k) {
    const std::size_t at = written + k;
    out[at] = at >= back ? out[at - back] : 0;
  }
}

}  // namespace

std::size_t Decode(std::span<const std::uint8_t> in, std::span<std::uint8_t> outSpan) {
  const std::uint8_t* ip = in.data();
  const std::uint8_t* const iend = ip + in.size();
  std::uint8_t* const out = outSpan.data();
  std::uint8_t* op = out;
  std::uint8_t* const oend = out + outSpan.size();

  // Fast loop: while a whole group of input and its largest output fit, no item needs a bounds
  // test of its own.
  while (static_cast<std::size_t>(iend - ip) >= kGroupInput &&
         static_cast<std::size_t>(oend - op) >= kGroupOutput) {
    unsigned flags = *ip++;
    for (int item = 0; item < 8; ++item, flags >>= 1) {
      if (flags & 1) {
        *op++ = *ip++;
        continue;
      }
      const std::size_t position = ip[0] | (static_cast<std::size_t>(ip[1] & 0xF0) << 4);
      const std::size_t length = (ip[1] & 0x0F) + kMinMatch;
      ip += 2;
      const std::size_t written = static_cast<std::size_t>(op - out);
      const std::size_t back = BackDistance(written, position);
      if (back > written) {
        CopyFromRingStart(out, written, back, length);
      } else if (back >= 8) {
        // Each 8-byte chunk reads only bytes written before it.
        const std::uint8_t* src = op - back;
        std::memcpy(op, src, 8);
        std::memcpy(op + 8, src + 8, 8);
        if (length > 16)
          std::memcpy(op + 16, src + 16, 8);
      } else if (back >= 4) {
        // The same in 4-byte chunks, each reading only bytes written before it.
        const std::uint8_t* src = op - back;
        for (std::size_t k = 0; k < length; k += 4)
          std::memcpy(op + k, src + k, 4);
      } else if (back == 1) {
        // A run of the byte just written.
        std::memset(op, op[-1], kMaxMatch);
      } else {
        // A reference that overlaps what it writes repeats a short pattern.
        const std::uint8_t* src = op - back;
        for (std::size_t k = 0; k < length; ++k)
          op[k] = src[k];
      }
      op += length;
    }
  }

  // Tail: every item checks the input and the room left.
  unsigned flags = 0;
  for (;;) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (ip == iend)
        break;
      flags = *ip++ | 0xFF00u;
    }
    if (flags & 1) {
      if (ip == iend || op == oend)
        break;
      *op++ = *ip++;
      continue;
    }
    if (iend - ip < 2)
      break;
    const std::size_t position = ip[0] | (static_cast<std::size_t>(ip[1] & 0xF0) << 4);
    std::size_t length = (ip[1] & 0x0F) + kMinMatch;
    ip += 2;
    const std::size_t room = static_cast<std::size_t>(oend - op);
    const bool cut = length > room;
    if (cut)
      length = room;
    const std::size_t written = static_cast<std::size_t>(op - out);
    CopyFromRingStart(out, written, BackDistance(written, position), length);
    op += length;
    if (cut)
      break;
  }
  return static_cast<std::size_t>(op - out);
}

}  // namespace quill::lzss
