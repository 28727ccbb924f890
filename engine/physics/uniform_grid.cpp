#include "engine/physics/uniform_grid.h"

#include <algorithm>
#include <cmath>

namespace engine::planar {

UniformGrid::UniformGrid(Vector2 min, Vector2 max, float cellSize)
    : min_(min), max_(max), cellSize_(cellSize), inverseCellSize_(1.0f / cellSize) {
  width_ = std::clamp(static_cast<int>(std::ceil((max.x - min.x) * inverseCellSize_)), 1, 4096);
  height_ = std::clamp(static_cast<int>(std::ceil((max.y - min.y) * inverseCellSize_)), 1, 4096);
  lastX_ = static_cast<float>(width_ - 1);
  lastY_ = static_cast<float>(height_ - 1);
  cells_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  // Room for a crowd in every cell up front (up to a bound on the whole), so that
  // a world of many small proxies re-bins without growing cells one by one: two
  // entries for each unit of a cell's area (32 in a cell of 4 by 4).
  const size_t crowd = static_cast<size_t>(std::ceil(2.0f * cellSize * cellSize));
  const size_t room = std::clamp<size_t>((size_t{1} << 20) / cells_.size(), 4, std::max<size_t>(crowd, 4));
  for (std::vector<int32_t>& cell : cells_) cell.reserve(room);
}

size_t UniformGrid::largestCell() const {
  size_t largest = 0;
  for (const std::vector<int32_t>& cell : cells_) largest = std::max(largest, cell.capacity());
  return largest;
}

void UniformGrid::Add(int32_t entry, int x, int y, bool single) {
  std::vector<int32_t>& cell = cells_[static_cast<size_t>(y * width_ + x)];
  const auto index = static_cast<size_t>(entry);
  if (slots_.size() <= index) slots_.resize(index + 1, -1);
  slots_[index] = single ? static_cast<int32_t>(cell.size()) : -1;
  cell.push_back(entry);
}

void UniformGrid::Take(int32_t entry, int x, int y) {
  std::vector<int32_t>& cell = cells_[static_cast<size_t>(y * width_ + x)];
  const int32_t slot = slots_[static_cast<size_t>(entry)];
  // The slot is a hint, checked against the cell before use; an entry spanning several cells has
  // -1 and is searched for.
  auto found = slot >= 0 && static_cast<size_t>(slot) < cell.size() && cell[static_cast<size_t>(slot)] == entry
                   ? cell.begin() + slot
                   : std::find(cell.begin(), cell.end(), entry);
  if (found == cell.end()) return;
  *found = cell.back();
  cell.pop_back();
  // The entry moved into the gap keeps its place known.
  if (found != cell.end()) {
    int32_t& moved = slots_[static_cast<size_t>(*found)];
    if (moved >= 0) moved = static_cast<int32_t>(found - cell.begin());
  }
}

void UniformGrid::Insert(int32_t entry, const CellRange& r) {
  const bool single = IsSingleCell(r);
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) Add(entry, x, y, single);
}

void UniformGrid::Remove(int32_t entry, const CellRange& r) {
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) Take(entry, x, y);
}

void UniformGrid::Move(int32_t entry, const CellRange& from, const CellRange& to) {
  if (IsSingleCell(from) && IsSingleCell(to)) {
    Take(entry, from.x0, from.y0);
    Add(entry, to.x0, to.y0, true);
    return;
  }
  if (IsSingleCell(from) != IsSingleCell(to)) {  // its place becomes known, or stops being
    Remove(entry, from);
    Insert(entry, to);
    return;
  }
  auto within = [](const CellRange& r, int x, int y) { return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; };
  // Neither range is a single cell here, so only the difference is touched. Going from columns 2-3
  // to 3-4 in one row takes the entry out of 2, adds it to 4 and leaves 3 alone.
  for (int y = from.y0; y <= from.y1; ++y)
    for (int x = from.x0; x <= from.x1; ++x)
      if (!within(to, x, y)) Take(entry, x, y);
  for (int y = to.y0; y <= to.y1; ++y)
    for (int x = to.x0; x <= to.x1; ++x)
      if (!within(from, x, y)) Add(entry, x, y, false);
}

}  // namespace engine::planar
