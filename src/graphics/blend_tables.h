// The renderer's lookup tables of the blends and of the screen's rows.
#pragma once

#include <vector>

namespace quill {

struct BlendTables {
  // Fills blendTable; the triangle waits for the screen's height.
  BlendTables();
  void SizeTriangle(int rows);

  // Entry ((i << 8) | k) = (i − 256) × k: the signed product of a difference and an alpha.
  std::vector<int> blendTable;
  // Entry j = |rows − 2j| for the rows of the screen.
  std::vector<int> triangleTable;
};

}  // namespace quill
