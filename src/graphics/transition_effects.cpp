// The effects of the transition codes 1 to 15. Each step works on the transition area only,
// row by row on raw bytes: the back buffer and the snapshots are bottom-up, 3 bytes a pixel.
#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/c_draw.h"
#include "graphics/pixel_ops.h"

namespace quill {
namespace {

// The column of the one set cell of each row of the dissolve's 8 × 8 cell.
constexpr int kDissolveColumns[8] = {0, 5, 3, 6, 2, 4, 1, 7};

constexpr std::uint8_t Bit(int column) {
  return static_cast<std::uint8_t>(1u << column);
}

// The cells of the patterns of codes 4 to 8, a bit per column for each row.
constexpr std::uint8_t kPatterns[5][8] = {
    {Bit(0), Bit(7), Bit(1), Bit(6), Bit(2), Bit(5), Bit(3), Bit(4)},
    {Bit(0), Bit(1), Bit(2), Bit(3), Bit(4), Bit(5), Bit(6), Bit(7)},
    {0xFF, Bit(6), Bit(5), Bit(4), Bit(3), Bit(2), Bit(1), Bit(0)},
    {Bit(0) | Bit(7), Bit(1) | Bit(6), Bit(2) | Bit(5), Bit(3) | Bit(4), Bit(4) | Bit(3),
     Bit(5) | Bit(2), Bit(6) | Bit(1), Bit(7) | Bit(0)},
    {0xFF, 0, 0, 0, 0, 0, 0, 0},
};

constexpr int kMosaicSteps = 19;
constexpr int kMosaicBlocks[kMosaicSteps] = {2,   4,  8,  20, 25, 40, 50, 100, 200, 200,
                                             100, 50, 40, 25, 20, 8,  4,  2,   1};
constexpr int kMosaicBlocks640[kMosaicSteps] = {2,  4,  8,  16, 20, 32, 40, 80, 160, 160,
                                                80, 40, 32, 20, 16, 8,  4,  2,  1};
constexpr int kMosaicFadeLevels[kMosaicSteps] = {2,   4,  8,  16, 30, 60, 80, 120, 160, 160,
                                                 120, 80, 60, 30, 16, 8,  4,  2,   1};

}  // namespace

void CDraw::CopyPhaseMask(const std::uint8_t (&mask)[8]) {
  const TransitionArea a = Area();
  const std::size_t backStride = static_cast<std::size_t>(screenWidth) * 3;
  const std::uint8_t* fresh = transition_.newScreen->colourPlane.data();
  for (int r = 0; r < a.height; ++r) {
    const std::uint8_t m = mask[r & 7];
    if (m == 0)
      continue;
    std::uint8_t* d = pixels + a.backStart + r * backStride;
    const std::uint8_t* s = fresh + a.newStart + r * a.newStride;
    if (m == 0xFF) {
      std::memcpy(d, s, static_cast<std::size_t>(a.width) * 3);
      continue;
    }
    // The column phase runs on across rows: it counts pixels from the area's start.
    const int base = static_cast<int>((static_cast<std::int64_t>(r) * a.width) & 7);
    for (int p = 0; p < 8; ++p) {
      if ((m & Bit(p)) == 0)
        continue;
      for (int c = (p - base) & 7; c < a.width; c += 8) {
        const std::size_t o = static_cast<std::size_t>(c) * 3;
        d[o] = s[o];
        d[o + 1] = s[o + 1];
        d[o + 2] = s[o + 2];
      }
    }
  }
}

void CDraw::StepDissolve() {
  bool anyFree = false;
  for (int i = 0; i < 8; ++i)
    anyFree = anyFree || transition_.usedRotations[i] == 0;
  if (anyFree) {
    int i = 0;
    do {
      i = static_cast<int>(random.Next() & 7);
    } while (transition_.usedRotations[i] != 0);
    transition_.usedRotations[i] = 1;
    std::uint8_t mask[8];
    for (int r = 0; r < 8; ++r)
      mask[r] = Bit(kDissolveColumns[(i + r) & 7]);
    CopyPhaseMask(mask);
  }
  if (++transition_.stepIndex >= transition_.stepCount) {
    std::memset(transition_.usedRotations, 0, sizeof transition_.usedRotations);
    displayChanged = 0;
    EndTransitionSteps();
  }
}

void CDraw::StepPattern(int code) {
  const std::uint8_t(&pattern)[8] = kPatterns[code - 4];
  for (int j = 1; j <= 8; ++j) {
    if (transition_.usedRotations[j] != 0)
      continue;
    transition_.usedRotations[j] = 1;
    std::uint8_t mask[8];
    for (int r = 0; r < 8; ++r)
      mask[r] = pattern[(j + r) & 7];
    CopyPhaseMask(mask);
    break;
  }
  if (++transition_.stepIndex >= transition_.stepCount) {
    std::memset(transition_.usedRotations, 0, sizeof transition_.usedRotations);
    displayChanged = 0;
    EndTransitionSteps();
  }
}

namespace {

// n bytes a level of the way to the new ones.
void FadeBytes(std::uint8_t* __restrict d, const std::uint8_t* __restrict s, std::size_t n,
               int level) {
  for (std::size_t i = 0; i < n; ++i)
    d[i] = static_cast<std::uint8_t>(pixel::Blend(d[i], s[i], level));
}

// A pair of rows in blocks of 2: back rows d0 and d0 + backStride from source rows s0 and s1.
// mask has 0xFF on the bytes of each block's first pixel; sums and colour are scratch rows of
// rowBytes (colour with three bytes before it).
void MosaicPair(std::uint8_t* __restrict d0, std::size_t backStride,
                const std::uint8_t* __restrict s0, const std::uint8_t* __restrict s1,
                std::size_t rowBytes, const std::uint8_t* __restrict mask,
                std::uint16_t* __restrict sums, std::uint8_t* __restrict colour, int fadeTarget,
                std::uint16_t fade) {
  for (std::size_t i = 0; i < rowBytes; ++i)
    sums[i] = static_cast<std::uint16_t>(s0[i] + s1[i]);
  if (fadeTarget >= 0) {
    const auto target = static_cast<std::uint8_t>(fadeTarget);
    for (std::size_t i = 0; i + 3 < rowBytes; ++i)
      colour[i] = pixel::BlendUnsigned(static_cast<std::uint8_t>((sums[i] + sums[i + 3]) >> 2),
                                       target, fade);
  } else {
    for (std::size_t i = 0; i + 3 < rowBytes; ++i)
      colour[i] = static_cast<std::uint8_t>((sums[i] + sums[i + 3]) >> 2);
  }
  const std::uint8_t* back = colour - 3;
  for (std::size_t i = 0; i < rowBytes; ++i)
    d0[i] = static_cast<std::uint8_t>((colour[i] & mask[i]) | (back[i] & ~mask[i]));
  std::memcpy(d0 + backStride, d0, rowBytes);
}

// Blocks wider than the area (a part of the screen narrower than the block): the n runs of n
// pixels from the starts of a band's rows each go on over the rows above, up to the end of the
// area; the block is the average of every pixel each run read, written back over all of them.
// Rare and small: one pass in order, so that each band covers what the band below spilled into
// it.
void MosaicNarrowArea(std::uint8_t* back, std::size_t backStride, const std::uint8_t* source,
                      std::size_t sourceStride, int width, int height, int n, int fadeTarget,
                      int level) {
  const std::int64_t total = std::int64_t{width} * height;
  // The byte offset of area pixel p, counted along the rows from the area's bottom left.
  const auto offset = [width](std::size_t stride, std::int64_t p) {
    return static_cast<std::size_t>(p / width) * stride + static_cast<std::size_t>(p % width) * 3;
  };
  for (int y0 = 0; y0 < height; y0 += n) {
    std::int64_t sum[3] = {0, 0, 0};
    std::int64_t count = 0;
    const std::int64_t first = std::int64_t{y0} * width;
    std::int64_t last = first;
    for (int j = 0; j < n; ++j) {
      const std::int64_t start = (std::int64_t{y0} + j) * width;
      if (start >= total)
        break;
      last = std::min(start + n, total);
      for (std::int64_t p = start; p < last; ++p) {
        const std::uint8_t* px = source + offset(sourceStride, p);
        sum[0] += px[0];
        sum[1] += px[1];
        sum[2] += px[2];
      }
      count += last - start;
    }
    std::uint8_t v[3];
    for (int ch = 0; ch < 3; ++ch) {
      int average = static_cast<int>(sum[ch] / count);
      if (fadeTarget >= 0)
        average = pixel::Blend(average, fadeTarget, level);
      v[ch] = static_cast<std::uint8_t>(average);
    }
    for (std::int64_t p = first; p < last; ++p)
      std::memcpy(back + offset(backStride, p), v, 3);
  }
}

}  // namespace

void CDraw::StepCrossFade() {
  const int level = static_cast<std::uint8_t>((transition_.stepIndex + 1) *
                                              (255 / std::max(transition_.stepCount, 1)));
  const TransitionArea a = Area();
  const std::size_t backStride = static_cast<std::size_t>(screenWidth) * 3;
  const std::size_t rowBytes = static_cast<std::size_t>(a.width) * 3;
  rowWorkers->ForRows(a.height, a.width, [&](int firstRow, int endRow) {
    for (int r = firstRow; r < endRow; ++r)
      FadeBytes(pixels + a.backStart + r * backStride,
                transition_.newScreen->colourPlane.data() + a.newStart + r * a.newStride, rowBytes,
                level);
  });
  if (++transition_.stepIndex >= transition_.stepCount)
    EndTransitionSteps();
}

void CDraw::StepBlinds() {
  const TransitionArea a = Area();
  const std::size_t backStride = static_cast<std::size_t>(screenWidth) * 3;
  for (int r = 0; r < a.height; ++r) {
    std::uint8_t* d = pixels + a.backStart + r * backStride;
    const std::uint8_t* s =
        transition_.newScreen->colourPlane.data() + a.newStart + r * a.newStride;
    for (int c = transition_.stepIndex; c < a.width; c += 8)
      std::memcpy(d + c * 3, s + c * 3, 3);
  }
  if (++transition_.stepIndex >= transition_.stepCount)
    EndTransitionSteps();
}

namespace {

// The columns or rows s + 20m, m = 0 .. max(0, s − 1), of a wipe whose front is at step s.
template <typename Copy>
void CombLines(int s, int count, Copy copy) {
  const int last = std::max(0, s - 1);
  for (int m = 0; m <= last; ++m) {
    const int line = s + 20 * m;
    if (line >= count)
      break;
    copy(line);
  }
}

}  // namespace

void CDraw::StepCombRight() {
  const TransitionArea a = Area();
  const std::size_t backStride = static_cast<std::size_t>(screenWidth) * 3;
  const std::uint8_t* fresh = transition_.newScreen->colourPlane.data();
  const auto column = [&](int c) {
    for (int r = 0; r < a.height; ++r)
      std::memcpy(pixels + a.backStart + r * backStride + c * 3,
                  fresh + a.newStart + r * a.newStride + c * 3, 3);
  };
  if (transition_.transitionCode == 10)
    CombLines(transition_.stepIndex, a.width, [&](int c) { column(a.width - 1 - c); });
  else
    CombLines(transition_.stepIndex, a.width, column);
  // On screens narrower than 40 bands of 20 the fronts leave columns behind: the last step
  // shows the whole new screen.
  if (++transition_.stepIndex >= transition_.stepCount)
    CompleteTransition();
}

void CDraw::StepCombLeft() {
  StepCombRight();
}

void CDraw::StepCombUp() {
  const TransitionArea a = Area();
  const std::size_t backStride = static_cast<std::size_t>(screenWidth) * 3;
  const std::uint8_t* fresh = transition_.newScreen->colourPlane.data();
  const auto row = [&](int r) {
    std::memcpy(pixels + a.backStart + r * backStride, fresh + a.newStart + r * a.newStride,
                static_cast<std::size_t>(a.width) * 3);
  };
  if (transition_.transitionCode == 11) {
    // From the top this wipe draws the step at which it ends too: one more than from the bottom.
    CombLines(transition_.stepIndex, a.height, [&](int r) { row(a.height - 1 - r); });
    if (transition_.stepIndex >= transition_.stepCount)
      CompleteTransition();
    else
      ++transition_.stepIndex;
    return;
  }
  CombLines(transition_.stepIndex, a.height, row);
  if (++transition_.stepIndex >= transition_.stepCount)
    CompleteTransition();
}

void CDraw::StepCombDown() {
  StepCombUp();
}

void CDraw::StepMosaic(int fadeTarget) {
  const int k = std::clamp(transition_.stepIndex, 0, kMosaicSteps - 1);
  const int n = screenWidth == 640 ? kMosaicBlocks640[k] : kMosaicBlocks[k];
  const TransitionArea a = Area();
  const std::size_t backStride = static_cast<std::size_t>(screenWidth) * 3;
  const bool oldFits = transition_.oldScreen->width == transition_.newScreen->width &&
                       transition_.oldScreen->height == transition_.newScreen->height &&
                       transition_.oldScreen->colourPlane.capacity() >=
                           transition_.newScreen->colourPlane.capacity();
  const std::uint8_t* source =
      (k <= 8 && oldFits ? *transition_.oldScreen : *transition_.newScreen).colourPlane.data() +
      a.newStart;
  if (n == 1) {
    rowWorkers->ForRows(a.height, a.width, [&](int firstRow, int endRow) {
      for (int r = firstRow; r < endRow; ++r)
        std::memcpy(pixels + a.backStart + r * backStride, source + r * a.newStride,
                    static_cast<std::size_t>(a.width) * 3);
    });
  } else if (n == 2 && a.width % 2 == 0 && a.height % 2 == 0) {
    // The smallest blocks, the commonest step, straight from each pair of rows: every block is
    // whole here, the sum of its four pixels over 4. Each byte of the row first takes the
    // colour of the block that would start at its pixel; the second pixel of each block then
    // takes the first one's, three bytes back.
    const int level = kMosaicFadeLevels[k];
    const std::size_t rowBytes = static_cast<std::size_t>(a.width) * 3;
    std::vector<std::uint8_t> firstPixel(rowBytes);
    for (std::size_t i = 0; i < rowBytes; ++i)
      firstPixel[i] = i % 6 < 3 ? 0xFF : 0;
    const std::uint8_t* mask = firstPixel.data();
    const auto fade = static_cast<std::uint16_t>(level);
    // Bands of whole pairs of rows.
    rowWorkers->ForRows(a.height / 2, std::int64_t{a.width} * 2, [&](int firstPair, int endPair) {
      std::vector<std::uint16_t> sums(rowBytes);
      // Three bytes before the colours, so that every byte has one three bytes back.
      std::vector<std::uint8_t> colours(rowBytes + 3);
      for (int r = 2 * firstPair; r < 2 * endPair; r += 2) {
        const std::uint8_t* s0 = source + r * a.newStride;
        MosaicPair(pixels + a.backStart + r * backStride, backStride, s0, s0 + a.newStride,
                   rowBytes, mask, sums.data(), colours.data() + 3, fadeTarget, fade);
      }
    });
  } else if (n > a.width) {
    MosaicNarrowArea(pixels + a.backStart, backStride, source, a.newStride, a.width, a.height, n,
                     fadeTarget, kMosaicFadeLevels[k]);
  } else {
    const int level = kMosaicFadeLevels[k];
    const std::size_t rowBytes = static_cast<std::size_t>(a.width) * 3;
    // Per band of n rows: the channel sums of every column, then of every block of n columns,
    // then one row of block colours copied to each row of the band.
    const int bands = (a.height + n - 1) / n;
    // A width that is no multiple of n leaves a last block of w columns. Its runs of n pixels
    // go on into the first n − w pixels of the next row, and its colour is written back over
    // them. What its last run writes above the band is covered by the next band's first block,
    // so each band writes only its own rows.
    const int w = a.width % n;
    const int lastX = a.width - w;
    const std::size_t wrapBytes = w == 0 ? 0 : static_cast<std::size_t>(n - w) * 3;
    // For small blocks the colour of every possible sum of a whole block comes from a table.
    const auto colourOf = [&](int sum, int count) {
      int average = sum / count;
      if (fadeTarget >= 0)
        average = pixel::Blend(average, fadeTarget, level);
      return static_cast<std::uint8_t>(average);
    };
    std::vector<std::uint8_t> wholeBlock;
    if (n <= 8) {
      wholeBlock.resize(static_cast<std::size_t>(255 * n * n + 1));
      for (std::size_t i = 0; i < wholeBlock.size(); ++i)
        wholeBlock[i] = colourOf(static_cast<int>(i), n * n);
    }
    // The sums are divided by the pixels read: in the top band, where the runs stop at the end
    // of the area, that keeps the blocks as bright as their pixels.
    const auto blockColour = [&](const int(&sum)[3], int count, std::uint8_t* v) {
      for (int ch = 0; ch < 3; ++ch)
        v[ch] = count == n * n && !wholeBlock.empty()
                    ? wholeBlock[static_cast<std::size_t>(sum[ch])]
                    : colourOf(sum[ch], count);
    };
    const auto fill = [](std::uint8_t* out, std::size_t bytes, const std::uint8_t* v) {
      for (std::size_t i = 0; i < bytes; i += 3) {
        out[i] = v[0];
        out[i + 1] = v[1];
        out[i + 2] = v[2];
      }
    };
    rowWorkers->ForRows(
        bands, std::int64_t{a.width} * n, [&, rowBytes, n, source](int firstBand, int endBand) {
          std::vector<int> columnSums(rowBytes);
          std::vector<std::uint8_t> blockRow(rowBytes);
          for (int y0 = firstBand * n; y0 < endBand * n && y0 < a.height; y0 += n) {
            const int y1 = std::min(y0 + n, a.height);
            std::fill(columnSums.begin(), columnSums.end(), 0);
            for (int r = y0; r < y1; ++r) {
              const std::uint8_t* __restrict row = source + r * a.newStride;
              int* __restrict sums = columnSums.data();
              for (std::size_t i = 0; i < rowBytes; ++i)
                sums[i] += row[i];
            }
            const auto addColumns = [&](int sum[3], std::size_t from, std::size_t to) {
              for (std::size_t i = from; i < to; i += 3) {
                sum[0] += columnSums[i];
                sum[1] += columnSums[i + 1];
                sum[2] += columnSums[i + 2];
              }
            };
            for (int x0 = 0; x0 < lastX; x0 += n) {
              int sum[3] = {0, 0, 0};
              addColumns(sum, static_cast<std::size_t>(x0) * 3,
                         static_cast<std::size_t>(x0 + n) * 3);
              std::uint8_t v[3];
              blockColour(sum, n * (y1 - y0), v);
              fill(blockRow.data() + static_cast<std::size_t>(x0) * 3,
                   static_cast<std::size_t>(n) * 3, v);
            }
            std::uint8_t spill[3] = {0, 0, 0};
            if (w != 0) {
              // Its runs take rows y0 + 1 .. y1 of the first columns, y1 only when it exists.
              int sum[3] = {0, 0, 0};
              addColumns(sum, static_cast<std::size_t>(lastX) * 3, rowBytes);
              addColumns(sum, 0, wrapBytes);
              const std::uint8_t* first = source + y0 * a.newStride;
              const std::uint8_t* next = y1 < a.height ? source + y1 * a.newStride : nullptr;
              for (std::size_t i = 0; i < wrapBytes; ++i)
                sum[i % 3] += (next != nullptr ? next[i] : 0) - first[i];
              const int wrappedRows = y1 - y0 - (next != nullptr ? 0 : 1);
              blockColour(sum, (y1 - y0) * w + wrappedRows * (n - w), spill);
              fill(blockRow.data() + static_cast<std::size_t>(lastX) * 3,
                   static_cast<std::size_t>(w) * 3, spill);
            }
            for (int r = y0; r < y1; ++r) {
              std::uint8_t* back = pixels + a.backStart + r * backStride;
              std::memcpy(back, blockRow.data(), rowBytes);
              if (r > y0)
                fill(back, wrapBytes, spill);
            }
          }
        });
  }
  if (++transition_.stepIndex >= transition_.stepCount)
    EndTransitionSteps();
}

}  // namespace quill
