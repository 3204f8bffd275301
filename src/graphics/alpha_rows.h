// The rows of the blits through the flag planes: count pixels of destination d, colour s and
// alpha a (three bytes each) and of the opaque and blend flags (one byte each). Each fast row
// has its plain per-pixel form beside it, which it matches byte for byte.
#pragma once

#include <cstdint>

namespace quill::alpha_rows {

// Through the opaque flags alone: an opaque pixel copied, any other kept.
void MaskedCopy(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque, int count);
void MaskedCopyReference(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque,
                         int count);

// The level blends' mode 0 at a level l below 256: every pixel, the opaque pixels, or the
// blended pixels through their alphas, d + ((((s − d) × a) >> 8) × l >> 8), and then the opaque
// ones; a pixel without alpha becomes d + (((s − d) × l) >> 8).
void Level(std::uint8_t* d, const std::uint8_t* s, int count, int level);
void LevelReference(std::uint8_t* d, const std::uint8_t* s, int count, int level);
void LevelMasked(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque, int count,
                 int level);
void LevelMaskedReference(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque,
                          int count, int level);
void LevelAlpha(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
                const std::uint8_t* opaque, const std::uint8_t* blend, int count, int level);
void LevelAlphaReference(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
                         const std::uint8_t* opaque, const std::uint8_t* blend, int count,
                         int level);

// Mode 0: a blended pixel at its third alpha, an opaque one copied, any other kept.
void CopyMode(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
              const std::uint8_t* opaque, const std::uint8_t* blend, int count);
void CopyModeReference(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
                       const std::uint8_t* opaque, const std::uint8_t* blend, int count);

// The alpha cut: blended pixels with three equal alphas as they are, the others at their third
// alpha less the cut (none when that is not above 0).
void Cut(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a, const std::uint8_t* opaque,
         const std::uint8_t* blend, int count, int cut);
void CutReference(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
                  const std::uint8_t* opaque, const std::uint8_t* blend, int count, int cut);

// Grey: the pixel's grey value, blended per channel.
void Grey(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a, const std::uint8_t* opaque,
          const std::uint8_t* blend, int count);
void GreyReference(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
                   const std::uint8_t* opaque, const std::uint8_t* blend, int count);

// Grey without alpha: every pixel, or the opaque pixels, take their grey value on all three
// channels.
void GreyCopy(std::uint8_t* d, const std::uint8_t* s, int count);
void GreyCopyReference(std::uint8_t* d, const std::uint8_t* s, int count);
void GreyMasked(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque, int count);
void GreyMaskedReference(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque,
                         int count);

}  // namespace quill::alpha_rows
