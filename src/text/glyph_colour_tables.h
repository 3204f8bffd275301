// The blend tables of the text and edge colours: per channel, a value moved 1/8 of the way
// toward the colour's channel, and that step applied 0 to 16 times for the blend of an
// anti-aliased coverage.
#pragma once

#include <cstdint>

#include "text/text_options.h"

namespace quill {

class GlyphColourTables {
 public:
  void Build(COLORREF textColour, COLORREF edgeColour);
  // Table 0 to 2: blue, green, red of the text colour; 3 to 5 of the edge colour.
  std::uint8_t Step(int table, int v) const { return colourTables[table][v]; }
  // Channel i (0 blue) of colour k (0 text, 1 edge) stepped n times from v.
  std::uint8_t Steps(int k, int n, int i, int v) const { return stepTables_[k][n][i][v]; }

 private:
  std::uint8_t colourTables[6][256] = {};
  std::uint8_t stepTables_[2][17][3][256] = {};
};

}  // namespace quill
