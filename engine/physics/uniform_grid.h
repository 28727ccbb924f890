#pragma once
// A uniform grid of square cells over a rectangle of the plane. Each entry is
// listed in every cell its bounding box touches; boxes beyond the rectangle are
// clamped into the border cells, which keeps overlapping boxes in shared cells.
// Cells keep their capacity, so a steady world re-bins without allocating.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/math.h"

namespace engine::planar {

struct CellRange {
  int16_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  friend bool operator==(const CellRange&, const CellRange&) = default;
};

// For an entry found in cell (x, y) of a walk over `walk`: whether this is the first
// cell of the walk (in row order) that also holds `entry`, so that each entry is
// handled once however many cells the two ranges share.
inline bool IsFirstSharedCell(const CellRange& walk, const CellRange& entry, int x, int y) {
  return std::max(walk.x0, entry.x0) == x && std::max(walk.y0, entry.y0) == y;
}

class UniformGrid {
 public:
  UniformGrid(Vector2 min, Vector2 max, float cellSize);

  CellRange RangeOf(Vector2 min, Vector2 max) const;
  // Whether a box lies wholly inside the rectangle of the grid.
  bool Inside(Vector2 min, Vector2 max) const;

  void Insert(int32_t entry, const CellRange& range);
  void Remove(int32_t entry, const CellRange& range);
  void Move(int32_t entry, const CellRange& from, const CellRange& to);

  std::span<const int32_t> Cell(int x, int y) const { return cells_[static_cast<size_t>(y * width_ + x)]; }
  int width() const { return width_; }
  int height() const { return height_; }
  float cellSize() const { return cellSize_; }
  Vector2 min() const { return min_; }
  Vector2 max() const { return max_; }

 private:
  int16_t CellX(float x) const;
  int16_t CellY(float y) const;
  std::vector<int32_t>& CellAt(int x, int y) { return cells_[static_cast<size_t>(y * width_ + x)]; }

  Vector2 min_, max_;
  float cellSize_;
  float inverseCellSize_;
  int width_, height_;
  std::vector<std::vector<int32_t>> cells_;
};

}  // namespace engine::planar
