#include "engine/physics/uniform_grid.h"

#include <algorithm>

namespace engine::planar {

UniformGrid::UniformGrid(Vector2 min, Vector2 max, float cellSize)
    : min_(min), max_(max), cellSize_(cellSize), inverseCellSize_(1.0f / cellSize) {
  width_ = std::clamp(static_cast<int>(std::ceil((max.x - min.x) * inverseCellSize_)), 1, 4096);
  height_ = std::clamp(static_cast<int>(std::ceil((max.y - min.y) * inverseCellSize_)), 1, 4096);
  cells_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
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

void UniformGrid::Insert(int32_t entry, const CellRange& r) {
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) CellAt(x, y).push_back(entry);
}

void UniformGrid::Remove(int32_t entry, const CellRange& r) {
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) {
      std::vector<int32_t>& cell = CellAt(x, y);
      auto it = std::find(cell.begin(), cell.end(), entry);
      if (it == cell.end()) continue;
      *it = cell.back();
      cell.pop_back();
    }
  }
}

void UniformGrid::Move(int32_t entry, const CellRange& from, const CellRange& to) {
  auto within = [](const CellRange& r, int x, int y) { return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; };
  for (int y = from.y0; y <= from.y1; ++y) {
    for (int x = from.x0; x <= from.x1; ++x) {
      if (within(to, x, y)) continue;
      std::vector<int32_t>& cell = CellAt(x, y);
      auto it = std::find(cell.begin(), cell.end(), entry);
      if (it == cell.end()) continue;
      *it = cell.back();
      cell.pop_back();
    }
  }
  for (int y = to.y0; y <= to.y1; ++y)
    for (int x = to.x0; x <= to.x1; ++x)
      if (!within(from, x, y)) CellAt(x, y).push_back(entry);
}

}  // namespace engine::planar
