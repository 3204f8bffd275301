// The rows of a clipped blit, walked in bands that the renderer's row workers share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/c_draw.h"
#include "graphics/row_workers.h"

namespace quill {

// Walks the visible rows of a clip: fn(dest, sourceOffset, flagOffset, count) per row, where the
// source offset indexes the colour and alpha planes and the flag offset the flag planes. Large
// clips are shared out among the renderer's row workers, so fn must touch only its own row; in a
// batch it runs after the call returns, so it holds copies of everything it reads.
template <class Fn>
void ForEachRow(RowWorkers& workers, const TransitionClip& c, std::uint8_t* pixels, Fn&& fn) {
  const int count = c.columnEnd - c.columnStart;
  // Offsets, not pointers, step past the last row.
  const std::size_t destStep = static_cast<std::size_t>(count) * 3 + c.destRowSkip;
  const std::size_t sourceStep = static_cast<std::size_t>(count) * 3 + c.sourceRowSkip;
  const std::size_t flagStep = static_cast<std::size_t>(count) + c.flagRowSkip;
  // The back buffer's rows are destStep bytes apart.
  const int firstBufferRow = destStep == 0 ? 0 : static_cast<int>(c.destStart / destStep);
  workers.ForBufferRows(firstBufferRow, c.rowEnd - c.rowStart, count,
                        [=, dest0 = static_cast<std::size_t>(c.destStart),
                         source0 = static_cast<std::size_t>(c.sourceStart),
                         flag0 = static_cast<std::size_t>(c.flagStart)](int first, int end) {
                          const auto skipped = static_cast<std::size_t>(first);
                          std::size_t dest = dest0 + skipped * destStep;
                          std::size_t source = source0 + skipped * sourceStep;
                          std::size_t flag = flag0 + skipped * flagStep;
                          for (int row = first; row < end; ++row) {
                            fn(pixels + dest, source, flag, count);
                            dest += destStep;
                            source += sourceStep;
                            flag += flagStep;
                          }
                        });
}

}  // namespace quill
