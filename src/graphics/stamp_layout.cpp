// The grid the stamps are dropped in: tile positions from the top right, grouped by diagonal.
#include "graphics/stamp_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quill {

bool LayOutStamps(int screenW, int screenH, int w, int h, int overlap,
                  std::vector<std::pair<int, int>>& positions, std::vector<int>& groups) {
  positions.clear();
  groups.clear();
  if (w <= 0 || h <= 0 || w - overlap <= 0 || h - overlap <= 0)
    return false;
  int cols = screenW / (w - overlap);
  int rows = screenH / (h - overlap);
  if (cols <= 0 || rows <= 0)
    return false;
  const int stepX = screenW / cols;
  const int stepY = screenH / rows;
  double fx = 0.0;
  double fy = 0.0;
  if (screenW % w != 0) {
    fx = static_cast<double>(screenW % w) / cols;
    ++cols;
  }
  if (screenH % h != 0) {
    fy = static_cast<double>(screenH % h) / rows;
    ++rows;
  }
  std::vector<std::pair<int, int>> grid;
  grid.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      grid.emplace_back(static_cast<int>(std::trunc(screenW - stepX * c - w + c * fx)),
                        static_cast<int>(std::trunc(stepY * r - r * fy)));
    }
  }
  // Each group is one anti-diagonal of the grid, its tiles in row order; every diagonal is
  // stamped, also those of grids too flat for the rows times columns bound of the stamping.
  for (int diagonal = 0; diagonal <= rows + cols - 2; ++diagonal) {
    int count = 0;
    for (int r = std::max(0, diagonal - cols + 1); r <= std::min(rows - 1, diagonal); ++r) {
      positions.push_back(grid[static_cast<std::size_t>(r) * cols + (diagonal - r)]);
      ++count;
    }
    groups.push_back(count);
  }
  return true;
}

}  // namespace quill
