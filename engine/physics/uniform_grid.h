#pragma once
// A uniform grid of square cells over a rectangle of the plane. An entry is listed
// in every cell of a range of cells its owner chooses (the cells its bounding box
// touches, or the one cell of a point); points and boxes beyond the rectangle are
// clamped into the border cells, which keeps what overlaps in the same or
// neighbouring cells.
//
// A proxy listed in one cell only knows its place there, so that it moves and
// leaves without a search.
//
// Each cell keeps its own list, which keeps its capacity: once every cell has held
// as many entries as it will, a steady world re-bins without allocating, and one
// crowded cell costs the others nothing.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/math.h"

namespace engine::planar {

struct CellRange {
  int16_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  friend bool operator==(const CellRange&, const CellRange&) = default;
};

inline bool IsSingleCell(const CellRange& r) { return r.x0 == r.x1 && r.y0 == r.y1; }

class UniformGrid {
 public:
  UniformGrid(Vector2 min, Vector2 max, float cellSize);

  CellRange RangeOf(Vector2 min, Vector2 max) const { return {CellX(min.x), CellY(min.y), CellX(max.x), CellY(max.y)}; }
  int16_t CellX(float x) const { return ToCell((x - min_.x) * inverseCellSize_, lastX_); }
  int16_t CellY(float y) const { return ToCell((y - min_.y) * inverseCellSize_, lastY_); }
  CellRange CellOf(Vector2 point) const {
    const int16_t x = CellX(point.x), y = CellY(point.y);
    return {x, y, x, y};
  }
  // Whether a box lies wholly inside the rectangle of the grid.
  bool Inside(Vector2 min, Vector2 max) const {
    return min.x >= min_.x && min.y >= min_.y && max.x <= max_.x && max.y <= max_.y;
  }

  // Room for entries numbered below `count`, so that listing them never grows the grid's own lists.
  void ReserveEntries(size_t count) { slots_.reserve(count); }
  void Insert(int32_t entry, const CellRange& range);
  void Remove(int32_t entry, const CellRange& range);
  void Move(int32_t entry, const CellRange& from, const CellRange& to);

  std::span<const int32_t> Cell(int x, int y) const { return cells_[static_cast<size_t>(y * width_ + x)]; }
  // The room the most crowded cell has grown to.
  size_t largestCell() const;
  int width() const { return width_; }
  int height() const { return height_; }
  float cellSize() const { return cellSize_; }
  Vector2 min() const { return min_; }
  Vector2 max() const { return max_; }

 private:
  // Written as plain comparisons so that they become single min and max instructions.
  static int16_t ToCell(float f, float last) {
    f = f > 0.0f ? f : 0.0f;
    f = f < last ? f : last;
    return static_cast<int16_t>(f);
  }
  // Lists an entry in a cell; `single` when that is its only cell.
  void Add(int32_t entry, int x, int y, bool single);
  void Take(int32_t entry, int x, int y);

  Vector2 min_, max_;
  float cellSize_;
  float inverseCellSize_;
  int width_, height_;
  float lastX_, lastY_;  // the index of the last column and row
  std::vector<std::vector<int32_t>> cells_;
  std::vector<int32_t> slots_;  // by entry: its place in its one cell, or -1
};

}  // namespace engine::planar
