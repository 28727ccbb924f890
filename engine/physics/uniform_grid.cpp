#include "engine/physics/uniform_grid.h"

#include <algorithm>

namespace engine::planar {

UniformGrid::UniformGrid(Vector2 min, Vector2 max, float cellSize)
    : min_(min), max_(max), cellSize_(cellSize), inverseCellSize_(1.0f / cellSize) {
  width_ = std::clamp(static_cast<int>(std::ceil((max.x - min.x) * inverseCellSize_)), 1, 4096);
  height_ = std::clamp(static_cast<int>(std::ceil((max.y - min.y) * inverseCellSize_)), 1, 4096);
  counts_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  slots_.assign(counts_.size() * slotsPerCell_, -1);
}

int16_t UniformGrid::CellX(float x) const {
  float f = std::clamp((x - min_.x) * inverseCellSize_, 0.0f, static_cast<float>(width_ - 1));
  return static_cast<int16_t>(f);
}

int16_t UniformGrid::CellY(float y) const {
  float f = std::clamp((y - min_.y) * inverseCellSize_, 0.0f, static_cast<float>(height_ - 1));
  return static_cast<int16_t>(f);
}

CellRange UniformGrid::RangeOf(Vector2 min, Vector2 max) const {
  return {CellX(min.x), CellY(min.y), CellX(max.x), CellY(max.y)};
}

bool UniformGrid::Inside(Vector2 min, Vector2 max) const {
  return min.x >= min_.x && min.y >= min_.y && max.x <= max_.x && max.y <= max_.y;
}

void UniformGrid::Widen() {
  const size_t wider = slotsPerCell_ * 2;
  std::vector<int32_t> slots(counts_.size() * wider, -1);
  for (size_t cell = 0; cell < counts_.size(); ++cell)
    std::copy_n(slots_.begin() + static_cast<std::ptrdiff_t>(cell * slotsPerCell_), counts_[cell],
                slots.begin() + static_cast<std::ptrdiff_t>(cell * wider));
  slots_.swap(slots);
  slotsPerCell_ = wider;
}

void UniformGrid::Add(int32_t entry, int x, int y) {
  size_t cell = static_cast<size_t>(y * width_ + x);
  if (counts_[cell] == slotsPerCell_) Widen();
  slots_[cell * slotsPerCell_ + counts_[cell]++] = entry;
}

void UniformGrid::Take(int32_t entry, int x, int y) {
  size_t cell = static_cast<size_t>(y * width_ + x);
  int32_t* first = slots_.data() + cell * slotsPerCell_;
  int32_t* last = first + counts_[cell];
  int32_t* found = std::find(first, last, entry);
  if (found == last) return;
  *found = *(last - 1);
  --counts_[cell];
}

void UniformGrid::Insert(int32_t entry, const CellRange& r) {
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) Add(entry, x, y);
}

void UniformGrid::Remove(int32_t entry, const CellRange& r) {
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) Take(entry, x, y);
}

void UniformGrid::Move(int32_t entry, const CellRange& from, const CellRange& to) {
  auto within = [](const CellRange& r, int x, int y) { return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; };
  for (int y = from.y0; y <= from.y1; ++y)
    for (int x = from.x0; x <= from.x1; ++x)
      if (!within(to, x, y)) Take(entry, x, y);
  for (int y = to.y0; y <= to.y1; ++y)
    for (int x = to.x0; x <= to.x1; ++x)
      if (!within(from, x, y)) Add(entry, x, y);
}

}  // namespace engine::planar
