// The rows of a clipped blit, walked in bands that the renderer's row workers share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/c_draw.h"
#include "graphics/row_workers.h"

namespace quill {

// Walks the visible rows of a clip: fn(dest, sourceOffset, flagOffset, count) per row, where the
// source offset indexes the colour and alpha planes and the flag offset the flag planes. Large
// clips are shared out among the renderer's row workers, so fn must touch only its own row.
template <class Fn>
void ForEachRow(RowWorkers& workers, const TransitionClip& c, std::uint8_t* pixels, Fn&& fn) {
  const int count = c.columnEnd - c.columnStart;
  // Offsets, not pointers, step past the last row.
  const std::size_t destStep = static_cast<std::size_t>(count) * 3 + c.destRowSkip;
  const std::size_t sourceStep = static_cast<std::size_t>(count) * 3 + c.sourceRowSkip;
  const std::size_t flagStep = static_cast<std::size_t>(count) + c.flagRowSkip;
  workers.ForRows(c.rowEnd - c.rowStart, count, [&](int first, int end) {
    const auto skipped = static_cast<std::size_t>(first);
    std::size_t dest = static_cast<std::size_t>(c.destStart) + skipped * destStep;
    std::size_t source = static_cast<std::size_t>(c.sourceStart) + skipped * sourceStep;
    std::size_t flag = static_cast<std::size_t>(c.flagStart) + skipped * flagStep;
    for (int row = first; row < end; ++row) {
      fn(pixels + dest, source, flag, count);
      dest += destStep;
      source += sourceStep;
      flag += flagStep;
    }
  });
}

}  // namespace quill
