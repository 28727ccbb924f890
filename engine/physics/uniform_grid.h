#pragma once
// A uniform grid of square cells over a rectangle of the plane. Each entry is
// listed in every cell its bounding box touches; boxes beyond the rectangle are
// clamped into the border cells, which keeps overlapping boxes in shared cells.
//
// The cells share one flat array with the same number of slots each, so walking
// them reads memory in order. When a cell would overflow, every cell gets twice the
// slots; after that a steady world re-bins without allocating.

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

  std::span<const int32_t> Cell(int x, int y) const {
    size_t cell = static_cast<size_t>(y * width_ + x);
    return {slots_.data() + cell * slotsPerCell_, counts_[cell]};
  }
  // The same entries, for the owner to put in an order of its choosing.
  std::span<int32_t> MutableCell(int x, int y) {
    size_t cell = static_cast<size_t>(y * width_ + x);
    return {slots_.data() + cell * slotsPerCell_, counts_[cell]};
  }
  // The most entries any cell can hold before the cells widen.
  size_t slotsPerCell() const { return slotsPerCell_; }
  int width() const { return width_; }
  int height() const { return height_; }
  float cellSize() const { return cellSize_; }
  Vector2 min() const { return min_; }
  Vector2 max() const { return max_; }

 private:
  int16_t CellX(float x) const;
  int16_t CellY(float y) const;
  void Add(int32_t entry, int x, int y);
  void Take(int32_t entry, int x, int y);
  void Widen();

  Vector2 min_, max_;
  float cellSize_;
  float inverseCellSize_;
  int width_, height_;
  size_t slotsPerCell_ = 16;
  std::vector<int32_t> slots_;
  std::vector<uint32_t> counts_;
};

}  // namespace engine::planar
