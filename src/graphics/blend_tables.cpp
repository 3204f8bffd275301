/*
 * Fills two lookup tables: products of a signed difference and an alpha at construction, and row
 * distances once SizeTriangle receives the height.
 */
#include "graphics/blend_tables.h"

#include <cstdlib>

namespace quill {

BlendTables::BlendTables() : blendTable(512 * 256) {
  for (int i = 0; i < 512; ++i) {
    for (int k = 0; k < 256; ++k)
      blendTable[static_cast<std::size_t>(i * 256 + k)] = k * (i - 256);
  }
}

void BlendTables::SizeTriangle(int rows) {
  triangleTable.resize(static_cast<std::size_t>(rows));
  // Four rows give 4, 2, 0, 2.
  for (int j = 0; j < rows; ++j)
    triangleTable[static_cast<std::size_t>(j)] = std::abs(rows - 2 * j);
}

}  // namespace quill
