// The grid the stamps transition drops its tiles in.
#pragma once

#include <utility>
#include <vector>

namespace quill {

// The stamps' grid for a tile of w × h with overlap o on a screen of screenW × screenH:
// positions in stamping order and the tile count of each group; false for a tile the grid
// cannot be laid out with.
bool LayOutStamps(int screenW, int screenH, int w, int h, int overlap,
                  std::vector<std::pair<int, int>>& positions, std::vector<int>& groups);

}  // namespace quill
