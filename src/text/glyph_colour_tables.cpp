/*
 * Precomputes the blends toward the two colours, so that repeated steps cost one table read.
 */
#include "text/glyph_colour_tables.h"

namespace quill {

void GlyphColourTables::Build(COLORREF textColour, COLORREF edgeColour) {
  const COLORREF colours[2] = {textColour, edgeColour};
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < 3; ++i) {
      // COLORREF keeps red in its low byte, so the shift by 16 gives blue first.
      const int t = static_cast<std::uint8_t>(colours[k] >> (16 - 8 * i));
      for (int v = 0; v < 256; ++v)
        colourTables[k * 3 + i][v] = static_cast<std::uint8_t>((224 * v + 32 * t) >> 8);
      for (int v = 0; v < 256; ++v)
        stepTables_[k][0][i][v] = static_cast<std::uint8_t>(v);
      // Each count applies one more step to the count before: toward 255, 0 becomes 31, then 59.
      for (int n = 1; n < 17; ++n) {
        for (int v = 0; v < 256; ++v)
          stepTables_[k][n][i][v] = colourTables[k * 3 + i][stepTables_[k][n - 1][i][v]];
      }
    }
  }
}

}  // namespace quill
