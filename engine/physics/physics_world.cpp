#include "engine/physics/physics_world.h"

#include <algorithm>

namespace engine::planar {

PhysicsWorld::PhysicsWorld(const WorldSettings& settings) : grid_(settings.min, settings.max, settings.cellSize) {
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), Layers::kAllLayers);
  std::copy(std::begin(layerMatrix_), std::end(layerMatrix_), std::begin(steppedLayerMatrix_));
}

bool PhysicsWorld::alive(int32_t proxy) const {
  return proxy >= 0 && static_cast<size_t>(proxy) < proxies_.size() &&
         (proxies_[static_cast<size_t>(proxy)].flags & kAlive);
}

Shape PhysicsWorld::shape(int32_t proxy) const {
  const Proxy& p = proxies_[static_cast<size_t>(proxy)];
  return {p.flags & kBox ? ShapeType::Box : ShapeType::Circle, p.center, p.extent};
}

int32_t PhysicsWorld::Create(const ProxyDesc& desc) {
  int32_t id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<int32_t>(proxies_.size());
    proxies_.push_back({});
    serials_.push_back(0);
    outsideIndex_.push_back(-1);
  }
  auto i = static_cast<size_t>(id);
  Proxy& p = proxies_[i];
  p.center = desc.shape.center;
  p.extent = desc.shape.extent;
  p.cells = grid_.RangeOf(desc.shape.min(), desc.shape.max());
  p.group = desc.group;
  p.layer = static_cast<uint8_t>(desc.layer);
  // Not stepped yet, whatever this slot held before.
  p.flags = static_cast<uint8_t>(kAlive | (desc.trigger ? kTrigger : 0) |
                                 (desc.shape.type == ShapeType::Box ? kBox : 0));
  serials_[i] = desc.serial;
  grid_.Insert(id, p.cells);
  UpdateOutside(id);
  MarkChanged(id);
  ++liveProxies_;
  return id;
}

void PhysicsWorld::Destroy(int32_t proxy) {
  if (!alive(proxy)) return;
  Proxy& p = proxies_[static_cast<size_t>(proxy)];
  grid_.Remove(proxy, p.cells);
  p.flags = 0;
  UpdateOutside(proxy);
  free_.push_back(proxy);
  --liveProxies_;
}

void PhysicsWorld::SetShape(int32_t proxy, const Shape& shape) {
  Proxy& p = proxies_[static_cast<size_t>(proxy)];
  const bool box = shape.type == ShapeType::Box;
  if (p.center == shape.center && p.extent == shape.extent && box == static_cast<bool>(p.flags & kBox)) return;
  p.center = shape.center;
  p.extent = shape.extent;
  p.flags = static_cast<uint8_t>(box ? p.flags | kBox : p.flags & ~kBox);
  CellRange cells = grid_.RangeOf(shape.min(), shape.max());
  if (!(cells == p.cells)) {
    grid_.Move(proxy, p.cells, cells);
    p.cells = cells;
  }
  UpdateOutside(proxy);
  MarkChanged(proxy);
}

void PhysicsWorld::SetLayer(int32_t proxy, int layer) {
  Proxy& p = proxies_[static_cast<size_t>(proxy)];
  if (p.layer == layer) return;
  p.layer = static_cast<uint8_t>(layer);
  MarkChanged(proxy);
}

void PhysicsWorld::SetTrigger(int32_t proxy, bool trigger) {
  Proxy& p = proxies_[static_cast<size_t>(proxy)];
  if (static_cast<bool>(p.flags & kTrigger) == trigger) return;
  p.flags = static_cast<uint8_t>(trigger ? p.flags | kTrigger : p.flags & ~kTrigger);
  MarkChanged(proxy);
}

void PhysicsWorld::SetLayersMeet(int a, int b, bool meet) {
  if (LayersMeet(a, b) == meet) return;
  if (meet) {
    layerMatrix_[a] |= 1u << b;
    layerMatrix_[b] |= 1u << a;
  } else {
    layerMatrix_[a] &= ~(1u << b);
    layerMatrix_[b] &= ~(1u << a);
  }
  matrixChanged_ = true;
  for (size_t i = 0; i < proxies_.size(); ++i)
    if (proxies_[i].flags & kAlive) MarkChanged(static_cast<int32_t>(i));
}

void PhysicsWorld::MarkChanged(int32_t proxy) {
  Proxy& p = proxies_[static_cast<size_t>(proxy)];
  if (p.flags & kChanged) return;
  p.flags |= kChanged;
  changed_.push_back(proxy);
}

void PhysicsWorld::UpdateOutside(int32_t proxy) {
  auto i = static_cast<size_t>(proxy);
  const Proxy& p = proxies_[i];
  bool outside = (p.flags & kAlive) && !grid_.Inside(p.center - p.extent, p.center + p.extent);
  int32_t& index = outsideIndex_[i];
  if (outside == (index >= 0)) return;
  if (outside) {
    index = static_cast<int32_t>(outsiders_.size());
    outsiders_.push_back(proxy);
  } else {
    int32_t last = outsiders_.back();
    outsiders_[static_cast<size_t>(index)] = last;
    outsideIndex_[static_cast<size_t>(last)] = index;
    outsiders_.pop_back();
    index = -1;
  }
}

void PhysicsWorld::SweepLanes::Reserve(size_t n) {
  if (left.size() >= n) return;
  for (auto* lane : {&left, &right, &centerX, &centerY, &extentX, &extentY, &reach}) lane->resize(n);
  changed.resize(n);
  circle.resize(n);
}

bool PhysicsWorld::MetAtLastStep(const Proxy& a, const Proxy& b) const {
  return (a.flags & b.flags & kStepped) && ((a.flags | b.flags) & kSteppedTrigger) &&
         ((steppedLayerMatrix_[a.steppedLayer] >> b.steppedLayer) & 1u) &&
         Overlaps(a.flags & kSteppedBox, a.steppedCenter, a.steppedExtent, b.flags & kSteppedBox,
                       b.steppedCenter, b.steppedExtent);
}

void PhysicsWorld::SweepCell(std::span<int32_t> cell, int cx, int cy) {
  const size_t n = cell.size();
  if (sweepKeys_.size() < n) {
    sweepKeys_.resize(n);
    cellProxies_.resize(n);
  }
  lanes_.Reserve(n);
  bool anyChanged = false;
  for (size_t k = 0; k < n; ++k) {
    const Proxy& p = proxies_[static_cast<size_t>(cell[k])];
    sweepKeys_[k] = {p.center.x - p.extent.x, static_cast<uint32_t>(cell[k])};
    anyChanged |= (p.flags & kChanged) != 0;
  }
  // Two proxies that did not change met or missed each other at the last step already.
  if (!anyChanged) return;
  // The cell keeps the order found here, so the next step sorts an almost sorted list.
  for (size_t k = 1; k < n; ++k) {
    const SweepKey key = sweepKeys_[k];
    size_t m = k;
    for (; m > 0 && sweepKeys_[m - 1].left > key.left; --m) sweepKeys_[m] = sweepKeys_[m - 1];
    sweepKeys_[m] = key;
  }
  constexpr float kNoReach = -1e18f;
  for (size_t k = 0; k < n; ++k) {
    cell[k] = static_cast<int32_t>(sweepKeys_[k].slot);
    const Proxy& p = cellProxies_[k] = proxies_[sweepKeys_[k].slot];
    // A hair of slack, far above the rounding of the sums, so that the rough tests
    // below never drop a pair that the exact tests would keep.
    const float pad = (std::abs(p.center.x) + std::abs(p.center.y) + p.extent.x + p.extent.y) * 1e-6f;
    const bool circle = !(p.flags & kBox);
    lanes_.left[k] = p.center.x - p.extent.x - pad;
    lanes_.right[k] = p.center.x + p.extent.x + pad;
    lanes_.centerX[k] = p.center.x;
    lanes_.centerY[k] = p.center.y;
    lanes_.extentX[k] = p.extent.x + pad;
    lanes_.extentY[k] = p.extent.y + pad;
    lanes_.changed[k] = (p.flags & kChanged) != 0;
    lanes_.circle[k] = circle;
    // How far this circle reaches for certain into a neighbour that it also reached
    // at the last step: its radius less all it moved and shrank since. Only for a
    // circle that was one then too and meets others by the same rules as then.
    const bool steady = circle && !matrixChanged_ && (p.flags & kStepped) && !(p.flags & kSteppedBox) &&
                        p.layer == p.steppedLayer &&
                        static_cast<bool>(p.flags & kTrigger) == static_cast<bool>(p.flags & kSteppedTrigger);
    lanes_.reach[k] = steady ? p.extent.x - std::abs(p.center.x - p.steppedCenter.x) -
                                   std::abs(p.center.y - p.steppedCenter.y) -
                                   std::abs(p.extent.x - p.steppedExtent.x) - pad
                             : kNoReach;
  }

  // The pairs that may have begun to meet: their x ranges and y ranges meet, one of
  // them changed, two circles are close enough, and they are not two circles that
  // certainly overlapped at the last step already (those met then, or do not meet
  // now). Written without branching on the outcome.
  const float* left = lanes_.left.data();
  const float* centerX = lanes_.centerX.data();
  const float* centerY = lanes_.centerY.data();
  const float* extentX = lanes_.extentX.data();
  const float* extentY = lanes_.extentY.data();
  const float* reach = lanes_.reach.data();
  const uint8_t* changed = lanes_.changed.data();
  const uint8_t* circle = lanes_.circle.data();
  size_t found = 0;
  for (size_t i = 0; i + 1 < n; ++i) {
    const float right = lanes_.right[i], x = centerX[i], y = centerY[i], ex = extentX[i], ey = extentY[i];
    const float reachI = reach[i];
    const uint8_t changedI = changed[i], circleI = circle[i];
    size_t end = i + 1;
    while (end < n && left[end] <= right) ++end;
    if (candidates_.size() < found + (end - i)) candidates_.resize(std::max(candidates_.size() * 2, found + (end - i)));
    SweepPair* out = candidates_.data();
    for (size_t j = i + 1; j < end; ++j) {
      const float dx = x - centerX[j], dy = y - centerY[j];
      const float distanceSquared = dx * dx + dy * dy;
      const float sum = ex + extentX[j];
      const float certain = reachI + reach[j];
      const bool circles = circleI & circle[j];
      const bool near = (std::abs(dy) <= ey + extentY[j]) & (!circles | (distanceSquared <= sum * sum));
      const bool metBefore = (certain > 0.0f) & (distanceSquared < certain * certain);
      out[found] = {static_cast<uint32_t>(i), static_cast<uint32_t>(j)};
      found += static_cast<size_t>((changedI | changed[j]) & near & !metBefore);
    }
  }

  for (size_t c = 0; c < found; ++c) {
    const SweepPair pair = candidates_[c];
    const Proxy& A = cellProxies_[pair.i];
    const Proxy& B = cellProxies_[pair.j];
    if (!IsFirstSharedCell(A.cells, B.cells, cx, cy)) continue;
    if (A.group == B.group || !((A.flags | B.flags) & kTrigger) || !((layerMatrix_[A.layer] >> B.layer) & 1u))
      continue;
    if (!Overlaps(A.flags & kBox, A.center, A.extent, B.flags & kBox, B.center, B.extent)) continue;
    if (MetAtLastStep(A, B)) continue;
    const int32_t a = cell[pair.i], b = cell[pair.j];
    const uint64_t sa = serials_[static_cast<size_t>(a)], sb = serials_[static_cast<size_t>(b)];
    found_.push_back(sa < sb ? Began{sa, sb, {a, b}} : Began{sb, sa, {b, a}});
  }
}

const std::vector<ContactPair>& PhysicsWorld::Step() {
  began_.clear();
  found_.clear();
  const int width = grid_.width(), height = grid_.height();
  for (int cy = 0; cy < height; ++cy) {
    for (int cx = 0; cx < width; ++cx) {
      const std::span<int32_t> cell = grid_.MutableCell(cx, cy);
      if (cell.size() >= 2) SweepCell(cell, cx, cy);
    }
  }

  for (int32_t proxy : changed_) {
    Proxy& p = proxies_[static_cast<size_t>(proxy)];
    if (!(p.flags & kAlive)) continue;
    p.steppedCenter = p.center;
    p.steppedExtent = p.extent;
    p.steppedLayer = p.layer;
    const uint8_t now = p.flags & (kAlive | kTrigger | kBox);
    p.flags = static_cast<uint8_t>(now | kStepped | (now & kTrigger ? kSteppedTrigger : 0) |
                                   (now & kBox ? kSteppedBox : 0));
  }
  changed_.clear();
  std::copy(std::begin(layerMatrix_), std::end(layerMatrix_), std::begin(steppedLayerMatrix_));
  matrixChanged_ = false;

  std::sort(found_.begin(), found_.end(), [](const Began& x, const Began& y) {
    return x.firstSerial != y.firstSerial ? x.firstSerial < y.firstSerial : x.secondSerial < y.secondSerial;
  });
  for (const Began& b : found_) began_.push_back(b.pair);
  return began_;
}

// --- Queries ----------------------------------------------------------------------

void PhysicsWorld::OverlapCircle(Vector2 center, float radius, uint32_t layerMask, std::vector<int32_t>& out,
                                 ProxyFilter filter) const {
  out.clear();
  queryScratch_.clear();
  const CellRange range = grid_.RangeOf(center - Vector2(radius), center + Vector2(radius));
  for (int cy = range.y0; cy <= range.y1; ++cy) {
    for (int cx = range.x0; cx <= range.x1; ++cx) {
      for (int32_t b : grid_.Cell(cx, cy)) {
        const Proxy& B = proxies_[static_cast<size_t>(b)];
        if (!((layerMask >> B.layer) & 1u) || !IsFirstSharedCell(range, B.cells, cx, cy)) continue;
        if (!Overlaps(false, center, {radius, radius}, B.flags & kBox, B.center, B.extent) || !filter(b))
          continue;
        queryScratch_.push_back({LengthSquared(B.center - center), serials_[static_cast<size_t>(b)], b});
      }
    }
  }
  std::sort(queryScratch_.begin(), queryScratch_.end(), [](const QueryEntry& x, const QueryEntry& y) {
    return x.distanceSquared != y.distanceSquared ? x.distanceSquared < y.distanceSquared : x.serial < y.serial;
  });
  for (const QueryEntry& e : queryScratch_) out.push_back(e.proxy);
}

bool PhysicsWorld::CheckCircle(Vector2 center, float radius, uint32_t layerMask, ProxyFilter filter) const {
  const CellRange range = grid_.RangeOf(center - Vector2(radius), center + Vector2(radius));
  for (int cy = range.y0; cy <= range.y1; ++cy) {
    for (int cx = range.x0; cx <= range.x1; ++cx) {
      for (int32_t b : grid_.Cell(cx, cy)) {
        const Proxy& B = proxies_[static_cast<size_t>(b)];
        if (!((layerMask >> B.layer) & 1u)) continue;
        if (Overlaps(false, center, {radius, radius}, B.flags & kBox, B.center, B.extent) && filter(b))
          return true;
      }
    }
  }
  return false;
}

namespace {

// The part [enter, exit] of a ray that lies within a rectangle; false when none does.
bool ClipToRectangle(Vector2 origin, Vector2 direction, float maxDistance, Vector2 lo, Vector2 hi, float& enter,
                     float& exit) {
  enter = 0.0f;
  exit = maxDistance;
  for (int axis = 0; axis < 2; ++axis) {
    if (direction[axis] == 0.0f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
      continue;
    }
    float inverse = 1.0f / direction[axis];
    float t1 = (lo[axis] - origin[axis]) * inverse;
    float t2 = (hi[axis] - origin[axis]) * inverse;
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
  }
  return enter <= exit;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float maxDistance, uint32_t layerMask, RayHit& hit,
                           ProxyFilter filter) const {
  RayHit best;
  uint64_t bestSerial = std::numeric_limits<uint64_t>::max();
  auto consider = [&](int32_t b) {
    const Proxy& B = proxies_[static_cast<size_t>(b)];
    if (!((layerMask >> B.layer) & 1u)) return;
    RayResult r;
    if (!RayCast(shape(b), origin, direction, maxDistance, r)) return;
    uint64_t serial = serials_[static_cast<size_t>(b)];
    if (best.proxy >= 0 && (r.distance > best.distance || (r.distance == best.distance && serial >= bestSerial)))
      return;
    if (!filter(b)) return;
    best.proxy = b;
    best.distance = r.distance;
    best.normal = r.normal;
    bestSerial = serial;
  };

  float enter = 0.0f, exit = 0.0f;
  const bool crossesGrid = ClipToRectangle(origin, direction, maxDistance, grid_.min(), grid_.max(), enter, exit);
  if (crossesGrid) {
    // Walk the cells along the ray in order; stop once the nearest hit lies before
    // the far side of the cell just searched.
    const float size = grid_.cellSize();
    const Vector2 start = origin + direction * enter;
    const Vector2 local = (start - grid_.min()) / size;
    int cx = std::clamp(static_cast<int>(std::floor(local.x)), 0, grid_.width() - 1);
    int cy = std::clamp(static_cast<int>(std::floor(local.y)), 0, grid_.height() - 1);
    const int stepX = direction.x > 0.0f ? 1 : -1;
    const int stepY = direction.y > 0.0f ? 1 : -1;
    const float inf = std::numeric_limits<float>::infinity();
    auto boundary = [&](int cell, int step, float gridMin) {
      return gridMin + static_cast<float>(step > 0 ? cell + 1 : cell) * size;
    };
    float nextX = direction.x != 0.0f ? (boundary(cx, stepX, grid_.min().x) - origin.x) / direction.x : inf;
    float nextY = direction.y != 0.0f ? (boundary(cy, stepY, grid_.min().y) - origin.y) / direction.y : inf;
    const float deltaX = direction.x != 0.0f ? size / std::abs(direction.x) : inf;
    const float deltaY = direction.y != 0.0f ? size / std::abs(direction.y) : inf;
    for (;;) {
      for (int32_t b : grid_.Cell(cx, cy)) consider(b);
      const float cellExit = std::min(nextX, nextY);
      if ((best.proxy >= 0 && best.distance < cellExit) || cellExit > exit) break;
      if (nextX < nextY) {
        cx += stepX;
        nextX += deltaX;
        if (cx < 0 || cx >= grid_.width()) break;
      } else {
        cy += stepY;
        nextY += deltaY;
        if (cy < 0 || cy >= grid_.height()) break;
      }
    }
  }
  // Proxies beyond the rectangle sit clamped in border cells the walk may not visit.
  if (!crossesGrid || enter > 0.0f || exit < maxDistance)
    for (int32_t b : outsiders_) consider(b);

  if (best.proxy < 0) return false;
  best.point = origin + direction * best.distance;
  hit = best;
  return true;
}

}  // namespace engine::planar
