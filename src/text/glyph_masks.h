// What a glyph pass reads back from its work surface: the mask of a plain pass and the coverage
// of an anti-aliased one; and the surface steps around them (clearing the box, darkening the
// cell under a glyph). Surfaces are 24-bit and bottom-up; masks run from the foot of the box.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/dcdc.h"
#include "text/text_options.h"

namespace quill {

// Channel i (0 blue, 1 green, 2 red) of a colour.
inline std::uint8_t ColourChannel(COLORREF c, int i) {
  return static_cast<std::uint8_t>(c >> (16 - 8 * i));
}

// Fills the top-left w × h pixels of a surface.
void FillBox(DCDC& s, int w, int h, COLORREF c);
// Halves every channel of the w × h rectangle at (x, y), clipped to the surface.
void DarkenRect(DCDC& s, int x, int y, int w, int h);
// Mask of a plain pass: 1 where the boxW × boxH box at the work surface's top-left holds the
// pass colour, bottom row first.
void BuildGlyphMask(const DCDC& work, int boxW, int boxH, COLORREF colour,
                    std::vector<std::uint8_t>& mask);
// Mask of an anti-aliased pass: per output pixel, how many of its 4 × 4 block in the 4× box at
// the work surface's top-left hold the pass colour (0 to 16), bottom row first.
void BuildCoverageMask(const DCDC& work, int boxW, int boxH, COLORREF colour,
                       std::vector<std::uint8_t>& mask);

}  // namespace quill
