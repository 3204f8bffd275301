/*
 * Builds the icon's 256 opaque pixels from 16 strings, a light colour for '#' and a dark one for
 * everything else.
 */
#include "resources/icon252.h"

namespace quill::resources {

// A quill on a dark square, 16×16, drawn from a small character map.
platform::WindowIcon LoadIcon252() {
  // The first string is the top row. Each needs at least 16 characters, since the loop reads
  // row[0] to row[15] without looking for the end.
  static constexpr const char* kRows[16] = {
      "................", ".............##.", "............###.", "...........####.",
      "..........####..", ".........####...", "........####....", ".......####.....",
      "......####......", ".....####.......", "....###.........", "...###..........",
      "..##............", ".#..............", "#...............", "................",
  };
  platform::WindowIcon icon{16, 16, {}};
  icon.argb.reserve(256);
  for (const char* row : kRows) {
    for (int x = 0; x < 16; ++x)
      icon.argb.push_back(row[x] == '#' ? 0xFFF0E8D0u : 0xFF203048u);
  }
  return icon;
}

}  // namespace quill::resources
