#include "engine/physics/physics_world.h"

#include <algorithm>
#include <limits>

namespace engine::planar {
namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();

// Keeps `list` holding exactly the proxies for which `member` holds, each knowing its place.
void UpdateMembership(std::vector<int32_t>& list, std::vector<int32_t>& places, int32_t proxy, bool member) {
  int32_t& index = places[static_cast<size_t>(proxy)];
  // An index of -1 means "not in the list", so asking for the membership a proxy already has
  // changes nothing.
  if (member == (index >= 0)) return;
  if (member) {
    index = static_cast<int32_t>(list.size());
    list.push_back(proxy);
  } else {
    // Removal moves the last entry into the gap, which takes constant time but does not keep the
    // list's order.
    const int32_t last = list.back();
    list[static_cast<size_t>(index)] = last;
    places[static_cast<size_t>(last)] = index;
    list.pop_back();
    // Must come last: when the proxy is itself the last entry, the line that updates the moved
    // entry's place has just written to this same slot.
    index = -1;
  }
}

uint8_t WithFlag(uint8_t flags, uint8_t flag, bool on) {
  return static_cast<uint8_t>(on ? flags | flag : flags & ~flag);
}

// The part [enter, exit] of a ray that lies within a rectangle; false when none does.
bool ClipToRectangle(Vector2 origin, Vector2 direction, float maxDistance, Vector2 lo, Vector2 hi, float& enter,
                     float& exit) {
  // Distances along the ray equal t because the direction has unit length. From x = -5 along +x, a
  // rectangle from 0 to 10 gives t from 5 to 15; a maxDistance of 8 cuts that to [5, 8].
  enter = 0.0f;
  exit = maxDistance;
  for (int axis = 0; axis < 2; ++axis) {
    // A ray parallel to this axis's edges never crosses them, and dividing by zero could give NaN
    // below, so it is enough to test that the origin lies between them.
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

// Half a cell is the limit between small and large proxies. It keeps margin_ at no more than half
// a cell, which the ray walk relies on when it looks only at direct neighbours.
PhysicsWorld::PhysicsWorld(const WorldSettings& settings)
    : grid_(settings.min, settings.max, settings.cellSize), smallLimit_(settings.cellSize * 0.5f) {
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), Layers::kAllLayers);
  std::copy(std::begin(layerMatrix_), std::end(layerMatrix_), std::begin(steppedLayerMatrix_));
  // Zero means "never visited"; BeginWalk makes sure that no walk has the number 0.
  cellVisitedAt_.assign(static_cast<size_t>(grid_.width()) * static_cast<size_t>(grid_.height()), 0);
  // Room for the results of a crowded step and query, so that a new high mark in
  // the middle of a match does not allocate.
  constexpr size_t kCrowd = 512;
  found_.reserve(kCrowd);
  began_.reserve(kCrowd);
  queryScratch_.reserve(kCrowd);
  // The cells a small proxy centred in them cannot reach beyond the grid from (a cell
  // short of the exact ones, for rounding).
  const float size = grid_.cellSize();
  const Vector2 span = (grid_.max() - grid_.min()) / size;
  const int reachCells = static_cast<int>(std::ceil(smallLimit_ / size)) + 1;
  const int lastX = std::min(static_cast<int>(std::floor(span.x)), grid_.width()) - 1;
  const int lastY = std::min(static_cast<int>(std::floor(span.y)), grid_.height()) - 1;
  // With half a cell as the limit, reachCells is 1 + 1 = 2, so a grid 20 cells wide has inner
  // columns 2 to 17. Below five whole cells the range is empty and every proxy counts as near the
  // edge, which is slower but still correct.
  innerCells_ = {static_cast<int16_t>(reachCells), static_cast<int16_t>(reachCells),
                 static_cast<int16_t>(lastX - reachCells), static_cast<int16_t>(lastY - reachCells)};
}

bool PhysicsWorld::alive(int32_t proxy) const {
  return proxy >= 0 && static_cast<size_t>(proxy) < shapes_.size() &&
         (shapes_[static_cast<size_t>(proxy)].flags & kAlive);
}

Shape PhysicsWorld::shape(int32_t proxy) const {
  const State& s = shapes_[static_cast<size_t>(proxy)];
  return {s.flags & kBox ? ShapeType::Box : ShapeType::Circle, s.center, s.extent};
}

// Also has a side effect: a small extent raises margin_, which is not lowered here again. With
// cells of 2 the limit is 1, so a half extent of 0.8 is small and lifts the margin to at least
// 0.8, while 1.2 is large and leaves it alone.
bool PhysicsWorld::IsLarge(Vector2 extent) {
  if (extent.x > smallLimit_ || extent.y > smallLimit_) return true;
  margin_ = std::max({margin_, extent.x, extent.y});
  return false;
}

CellRange PhysicsWorld::CellsFor(const State& s) const {
  if (s.flags & kLarge) return grid_.RangeOf(s.center - s.extent, s.center + s.extent);
  return grid_.CellOf(s.center);
}

int32_t PhysicsWorld::Create(const ProxyDesc& desc) {
  int32_t id;
  // The per-proxy arrays run in parallel and must grow together; a reused slot already has its
  // place in each of them.
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<int32_t>(shapes_.size());
    shapes_.push_back({});
    motions_.push_back({});
    details_.push_back({});
    serials_.push_back(0);
    outsideIndex_.push_back(-1);
    listenerIndex_.push_back(-1);
    proxyVisitedAt_.push_back(0);
  }
  auto i = static_cast<size_t>(id);
  State& s = shapes_[i];
  const Vector2 extent = desc.shape.extent;
  s = {desc.shape.center, extent, static_cast<uint8_t>(desc.layer),
       static_cast<uint8_t>(kAlive | (desc.trigger ? kTrigger : 0) | (desc.listening ? kListening : 0) |
                            (desc.shape.type == ShapeType::Box ? kBox : 0) | (IsLarge(extent) ? kLarge : 0))};
  // Changed, and not stepped yet, whatever this slot held before.
  Motion& m = motions_[i];
  m.changedAt = step_;
  // An empty range stands for "in no cell", so Rebin below enters the proxy into the grid.
  m.cells = {};
  Details& d = details_[i];
  // The blank saved state has no kAlive flag, so MetAtLastStep answers no and a proxy created on
  // top of another gets its contact at the next step. This also hides whatever used the slot
  // before.
  d.stepped = {};
  d.alteredAt = step_;
  d.group = desc.group;
  serials_[i] = desc.serial;
  Rebin(id);
  UpdateListening(id);
  ++liveProxies_;
  return id;
}

void PhysicsWorld::Reserve(size_t count) {
  shapes_.reserve(count);
  motions_.reserve(count);
  details_.reserve(count);
  serials_.reserve(count);
  outsideIndex_.reserve(count);
  outsiders_.reserve(count);
  listenerIndex_.reserve(count);
  listeners_.reserve(count);
  free_.reserve(count);
  proxyVisitedAt_.reserve(count);
  grid_.ReserveEntries(count);
}

void PhysicsWorld::Destroy(int32_t proxy) {
  if (!alive(proxy)) return;
  CellRange& cells = motions_[static_cast<size_t>(proxy)].cells;
  // The grid needs the old cells to find the entries, so they are cleared only afterwards.
  grid_.Remove(proxy, cells);
  cells = {};
  // Dropping kAlive first is what makes the two updates below take the proxy off their lists.
  shapes_[static_cast<size_t>(proxy)].flags = 0;
  UpdateOutside(proxy);
  UpdateListening(proxy);
  free_.push_back(proxy);
  --liveProxies_;
}

// Has to run before the change it announces, because it copies the current state. Only the first
// call in a step saves anything; later ones would overwrite the state the last step saw with an
// intermediate one.
void PhysicsWorld::MarkAltered(int32_t proxy) {
  const auto i = static_cast<size_t>(proxy);
  Motion& m = motions_[i];
  if (m.changedAt != step_) {
    m.steppedCenter = shapes_[i].center;
    m.changedAt = step_;
  }
  Details& d = details_[i];
  if (d.alteredAt == step_) return;
  // After an earlier move in this step the centre copied here is already the new one. That does no
  // harm, since SteppedState takes the centre from steppedCenter.
  d.stepped = shapes_[i];
  d.alteredAt = step_;
}

void PhysicsWorld::SetShape(int32_t proxy, const Shape& shape) {
  const auto i = static_cast<size_t>(proxy);
  State& s = shapes_[i];
  if (shape.extent.x == s.extent.x && shape.extent.y == s.extent.y &&
      (shape.type == ShapeType::Box) == static_cast<bool>(s.flags & kBox)) {
    MoveCenter(proxy, shape.center);
    return;
  }
  Motion& m = motions_[i];
  MarkAltered(proxy);
  if (m.changedAt != step_) {
    m.steppedCenter = s.center;
    m.changedAt = step_;
  }
  s.center = Vector2(shape.center.x, shape.center.y);
  s.extent = Vector2(shape.extent.x, shape.extent.y);
  const bool box = shape.type == ShapeType::Box;
  s.flags = WithFlag(WithFlag(s.flags, kBox, box), kLarge, IsLarge(s.extent));
  Rebin(proxy);
}

void PhysicsWorld::MoveCenter(int32_t proxy, Vector2 center) {
  const auto i = static_cast<size_t>(proxy);
  State& s = shapes_[i];
  if (center.x == s.center.x && center.y == s.center.y) return;
  Motion& m = motions_[i];
  if (m.changedAt != step_) {
    // Unchanged since the previous step, so its place now is the place that step saw.
    m.steppedCenter = s.center;
    m.changedAt = step_;
  }
  s.center = center;
  // The common move: a small proxy stays in its cell, well inside the grid.
  if (!(s.flags & (kLarge | kNearEdge)) && grid_.CellX(center.x) == m.cells.x0 && grid_.CellY(center.y) == m.cells.y0)
    return;
  Rebin(proxy);
}

// Brings the grid entry, the near-edge flag and the list of outsiders in line with the proxy's
// current centre, extent and size class.
void PhysicsWorld::Rebin(int32_t proxy) {
  State& s = shapes_[static_cast<size_t>(proxy)];
  Motion& m = motions_[static_cast<size_t>(proxy)];
  const CellRange cells = CellsFor(s);
  if (!(cells == m.cells)) {
    grid_.Move(proxy, m.cells, cells);
    m.cells = cells;
  }
  const bool nearEdge = (s.flags & kLarge) || cells.x0 < innerCells_.x0 || cells.x0 > innerCells_.x1 ||
                        cells.y0 < innerCells_.y0 || cells.y0 > innerCells_.y1;
  s.flags = WithFlag(s.flags, kNearEdge, nearEdge);
  // The list is touched only when the proxy crosses between fully inside and partly outside.
  if (!grid_.Inside(s.center - s.extent, s.center + s.extent) != static_cast<bool>(s.flags & kOutside))
    UpdateOutside(proxy);
}

void PhysicsWorld::ChangeLayer(int32_t proxy, int layer) {
  // Keeps the old layer for MetAtLastStep, so moving an overlapping proxy to a layer that meets
  // the other one counts as a new contact.
  MarkAltered(proxy);
  shapes_[static_cast<size_t>(proxy)].layer = static_cast<uint8_t>(layer);
}

void PhysicsWorld::SetTrigger(int32_t proxy, bool trigger) {
  State& s = shapes_[static_cast<size_t>(proxy)];
  if (static_cast<bool>(s.flags & kTrigger) == trigger) return;
  // Two overlapping proxies without a trigger have no contact. Once one becomes a trigger, its
  // saved state still lacks the flag, so the pair is reported as new.
  MarkAltered(proxy);
  s.flags = WithFlag(s.flags, kTrigger, trigger);
}

void PhysicsWorld::ChangeListening(int32_t proxy, bool listening) {
  // Not a change of the proxy: whether a pair is new depends on shapes, layers and
  // triggers only.
  State& s = shapes_[static_cast<size_t>(proxy)];
  s.flags = WithFlag(s.flags, kListening, listening);
  UpdateListening(proxy);
}

void PhysicsWorld::SetLayersMeet(int a, int b, bool meet) {
  if (LayersMeet(a, b) == meet) return;
  // Every proxy keeps the state in which it met the others under the old matrix.
  for (size_t i = 0; i < shapes_.size(); ++i)
    if (shapes_[i].flags & kAlive) MarkAltered(static_cast<int32_t>(i));
  // The matrix is kept symmetric: for layers 8 and 9, bit 9 of row 8 and bit 8 of row 9 change
  // together. A lookup may then start from either side.
  if (meet) {
    layerMatrix_[a] |= 1u << b;
    layerMatrix_[b] |= 1u << a;
  } else {
    layerMatrix_[a] &= ~(1u << b);
    layerMatrix_[b] &= ~(1u << a);
  }
  matrixChanged_ = true;
}

void PhysicsWorld::UpdateOutside(int32_t proxy) {
  State& s = shapes_[static_cast<size_t>(proxy)];
  // A dead proxy is never outside, which is how Destroy gets it off the list.
  const bool outside = (s.flags & kAlive) && !grid_.Inside(s.center - s.extent, s.center + s.extent);
  s.flags = WithFlag(s.flags, kOutside, outside);
  UpdateMembership(outsiders_, outsideIndex_, proxy, outside);
}

void PhysicsWorld::UpdateListening(int32_t proxy) {
  const uint8_t flags = shapes_[static_cast<size_t>(proxy)].flags;
  UpdateMembership(listeners_, listenerIndex_, proxy, (flags & kAlive) && (flags & kListening));
}

// --- Walks over the cells ------------------------------------------------------------

CellRange PhysicsWorld::SearchRange(Vector2 min, Vector2 max) const {
  // A small proxy can reach into the area while its centre, and so its only grid entry, lies up to
  // margin_ away.
  return grid_.RangeOf(min - Vector2(margin_), max + Vector2(margin_));
}

// Starts a new round of visit marks by raising walk_, so older marks expire without being cleared.
// The marks are shared by all walks, so one walk must finish before the next begins.
void PhysicsWorld::BeginWalk() const {
  if (++walk_ != 0) return;
  // Marks left from the walk with this number, long ago, would read as fresh.
  std::fill(proxyVisitedAt_.begin(), proxyVisitedAt_.end(), 0);
  std::fill(cellVisitedAt_.begin(), cellVisitedAt_.end(), 0);
  walk_ = 1;
}

// Asking marks the proxy, so a second call in the same walk answers false for a large one.
bool PhysicsWorld::FirstVisit(int32_t proxy, const State& s) const {
  if (!(s.flags & kLarge)) return true;  // listed in one cell only
  uint32_t& visited = proxyVisitedAt_[static_cast<size_t>(proxy)];
  if (visited == walk_) return false;
  visited = walk_;
  return true;
}

bool PhysicsWorld::FirstCellVisit(int cx, int cy) const {
  uint32_t& visited = cellVisitedAt_[static_cast<size_t>(cy * grid_.width() + cx)];
  if (visited == walk_) return false;
  visited = walk_;
  return true;
}

template <class Visit>
void PhysicsWorld::ForEachCellNear(Vector2 center, float radius, Visit&& visit) const {
  // The range is a square around the circle; the distance test below drops its corners. A cell 0.3
  // away on both axes has 0.09 + 0.09 = 0.18, more than the 0.16 of a reach of 0.4, and is
  // skipped.
  const CellRange range = SearchRange(center - Vector2(radius), center + Vector2(radius));
  // A cell may hold a proxy that overlaps the circle when the circle comes within
  // the margin of it; a little more, so that rounding (of the cell edges too) never
  // drops one.
  const float size = grid_.cellSize();
  const float reach = radius + size * 1e-3f + (std::abs(center.x) + std::abs(center.y) + radius) * 1e-6f;
  const float reachSquared = reach * reach;
  const Vector2 origin = grid_.min() - Vector2(margin_);
  // Each cell is treated as widened by the margin on both sides: with size 1, margin 0.5 and the
  // grid starting at 0, cell 3 spans 2.5 to 4.5.
  const float span = size + 2.0f * margin_;
  const int lastX = grid_.width() - 1, lastY = grid_.height() - 1;
  for (int cy = range.y0; cy <= range.y1; ++cy) {
    // Border cells also hold whatever lies beyond the rectangle.
    const float lowY = cy == 0 ? -kFar : origin.y + static_cast<float>(cy) * size;
    const float highY = cy == lastY ? kFar : origin.y + static_cast<float>(cy) * size + span;
    const float dy = std::max({lowY - center.y, center.y - highY, 0.0f});
    for (int cx = range.x0; cx <= range.x1; ++cx) {
      const float lowX = cx == 0 ? -kFar : origin.x + static_cast<float>(cx) * size;
      const float highX = cx == lastX ? kFar : origin.x + static_cast<float>(cx) * size + span;
      const float dx = std::max({lowX - center.x, center.x - highX, 0.0f});
      if (dx * dx + dy * dy <= reachSquared) visit(cx, cy);
    }
  }
}

// --- Contacts ---------------------------------------------------------------------

PhysicsWorld::State PhysicsWorld::SteppedState(int32_t proxy) const {
  const auto i = static_cast<size_t>(proxy);
  const Details& d = details_[i];
  State s = d.alteredAt == step_ ? d.stepped : shapes_[i];
  const Motion& m = motions_[i];
  if (m.changedAt == step_) s.center = m.steppedCenter;
  return s;
}

// Applies the same alive, trigger, layer and overlap conditions as FindContactsOf, but to the
// saved states and the matrix of the last step. A condition added to one of them belongs in the
// other too, or old contacts could be reported again.
bool PhysicsWorld::MetAtLastStep(int32_t a, int32_t b) const {
  const State sa = SteppedState(a);
  const State sb = SteppedState(b);
  return (sa.flags & sb.flags & kAlive) && ((sa.flags | sb.flags) & kTrigger) &&
         ((steppedLayerMatrix_[sa.layer] >> sb.layer) & 1u) &&
         Overlaps(sa.flags & kBox, sa.center, sa.extent, sb.flags & kBox, sb.center, sb.extent);
}

void PhysicsWorld::FindContactsOf(int32_t listener) {
  const State a = shapes_[static_cast<size_t>(listener)];
  const bool changedA = motions_[static_cast<size_t>(listener)].changedAt == step_;
  const uint32_t groupA = details_[static_cast<size_t>(listener)].group;
  const uint32_t meets = layerMatrix_[a.layer];
  BeginWalk();
  const CellRange range = SearchRange(a.center - a.extent, a.center + a.extent);
  for (int cy = range.y0; cy <= range.y1; ++cy) {
    for (int cx = range.x0; cx <= range.x1; ++cx) {
      for (int32_t other : grid_.Cell(cx, cy)) {
        const State& b = shapes_[static_cast<size_t>(other)];
        if (!Overlaps(a.flags & kBox, a.center, a.extent, b.flags & kBox, b.center, b.extent)) continue;
        // A contact needs at least one trigger and two layers that meet. The listener finds itself
        // in the grid as well and is excluded here.
        if (!((a.flags | b.flags) & kTrigger) || !((meets >> b.layer) & 1u) || other == listener) continue;
        // Of two listeners, the one with the lower index looks.
        if ((b.flags & kListening) && other < listener) continue;
        // Two proxies that did not change met at the last step already.
        if (!(changedA || motions_[static_cast<size_t>(other)].changedAt == step_)) continue;
        // Proxies of one group, such as several colliders on the same object, have no contacts
        // with each other.
        if (groupA == details_[static_cast<size_t>(other)].group) continue;
        // A large proxy turns up in several cells, and without the visit check its pair would be
        // listed once for each.
        if (!FirstVisit(other, b) || MetAtLastStep(listener, other)) continue;
        const uint64_t serialA = serials_[static_cast<size_t>(listener)];
        const uint64_t serialB = serials_[static_cast<size_t>(other)];
        // The older proxy goes first whichever side was listening: a listener with serial 7 and
        // another with serial 3 give the pair (other, listener).
        found_.push_back(serialA < serialB ? Began{serialA, serialB, {listener, other}}
                                           : Began{serialB, serialA, {other, listener}});
      }
    }
  }
}

// The returned list belongs to the world and is overwritten by the next Step.
const std::vector<ContactPair>& PhysicsWorld::Step() {
  began_.clear();
  found_.clear();
  for (int32_t listener : listeners_) FindContactsOf(listener);
  // What every proxy is now becomes what this step saw.
  ++step_;
  // The old matrix had to last through the search above, where MetAtLastStep reads it.
  if (matrixChanged_) {
    std::copy(std::begin(layerMatrix_), std::end(layerMatrix_), std::begin(steppedLayerMatrix_));
    matrixChanged_ = false;
  }
  // The search order depends on cells and list positions; sorting by serials makes the result
  // depend only on creation order.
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
  // This list and the visit marks change even though the method is const, so a filter must not
  // start another query on the same world.
  queryScratch_.clear();
  BeginWalk();
  ForEachCellNear(center, radius, [&](int cx, int cy) {
    for (int32_t b : grid_.Cell(cx, cy)) {
      const State& s = shapes_[static_cast<size_t>(b)];
      if (!((layerMask >> s.layer) & 1u)) continue;
      if (!Overlaps(false, center, {radius, radius}, s.flags & kBox, s.center, s.extent)) continue;
      if (!FirstVisit(b, s) || !filter(b)) continue;
      // Distance is measured to the centre and not to the nearest edge, so a large box that covers
      // the circle can come after a small one close by.
      queryScratch_.push_back({LengthSquared(s.center - center), serials_[static_cast<size_t>(b)], b});
    }
  });
  std::sort(queryScratch_.begin(), queryScratch_.end(), [](const QueryEntry& x, const QueryEntry& y) {
    return x.distanceSquared != y.distanceSquared ? x.distanceSquared < y.distanceSquared : x.serial < y.serial;
  });
  for (const QueryEntry& e : queryScratch_) out.push_back(e.proxy);
}

bool PhysicsWorld::CheckCircle(Vector2 center, float radius, uint32_t layerMask, ProxyFilter filter) const {
  bool found = false;
  // Needs no visit marks: meeting a large proxy twice cannot change a yes or no. The walk itself
  // cannot be stopped, so once something is found the remaining cells return at once.
  ForEachCellNear(center, radius, [&](int cx, int cy) {
    if (found) return;
    for (int32_t b : grid_.Cell(cx, cy)) {
      const State& s = shapes_[static_cast<size_t>(b)];
      if (((layerMask >> s.layer) & 1u) &&
          Overlaps(false, center, {radius, radius}, s.flags & kBox, s.center, s.extent) && filter(b)) {
        found = true;
        return;
      }
    }
  });
  return found;
}

// A rough test, with some slack, that lets through every circle the ray may enter
// within maxDistance, and every box.
inline bool PhysicsWorld::MayHit(const State& s, Vector2 origin, Vector2 direction, float maxDistance) {
  if (s.flags & kBox) return true;
  const float r = s.extent.x;
  const Vector2 m = s.center - origin;
  const float along = m.x * direction.x + m.y * direction.y;
  const float lengthSquared = LengthSquared(m);
  // The squared distance of the centre from the ray's line, by Pythagoras. For a ray along +x from
  // 0 and a circle at (5, 0.6), along is 5 and across is 25.36 - 25 = 0.36; a radius of 0.5 allows
  // 0.25, so the circle is rejected.
  const float across = lengthSquared - along * along;
  const float slack = (lengthSquared + r * r) * 1e-5f + 1e-30f;
  return along >= -r && along <= maxDistance + r + (std::abs(along) + r) * 1e-5f && across <= r * r + slack;
}

bool PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float maxDistance, uint32_t layerMask, RayHit& hit,
                           ProxyFilter filter) const {
  RayHit best;
  uint64_t bestSerial = std::numeric_limits<uint64_t>::max();
  auto limit = [&] { return best.proxy >= 0 ? best.distance : maxDistance; };
  auto consider = [&](int32_t b) {
    const State& s = shapes_[static_cast<size_t>(b)];
    if (!((layerMask >> s.layer) & 1u)) return;
    RayResult r;
    if (!RayCast({s.flags & kBox ? ShapeType::Box : ShapeType::Circle, s.center, s.extent}, origin, direction,
                 limit(), r))
      return;
    const uint64_t serial = serials_[static_cast<size_t>(b)];
    if (best.proxy >= 0 && (r.distance > best.distance || (r.distance == best.distance && serial >= bestSerial)))
      return;
    if (!filter(b)) return;
    best.proxy = b;
    best.distance = r.distance;
    best.normal = r.normal;
    bestSerial = serial;
  };

  auto searchCell = [&](int cx, int cy) {
    for (int32_t entry : grid_.Cell(cx, cy)) {
      const State& s = shapes_[static_cast<size_t>(entry)];
      if (((layerMask >> s.layer) & 1u) && MayHit(s, origin, direction, limit())) consider(entry);
    }
  };

  float enter = 0.0f, exit = 0.0f;
  const bool crossesGrid = ClipToRectangle(origin, direction, maxDistance, grid_.min(), grid_.max(), enter, exit);
  const float reach = margin_ + grid_.cellSize() * 1e-3f;
  CellRange box;
  if (crossesGrid) {
    const Vector2 a = origin + direction * enter, b = origin + direction * exit;
    box = grid_.RangeOf(glm::min(a, b) - Vector2(reach), glm::max(a, b) + Vector2(reach));
  }
  // A short ray (a sensor's) searches the few cells of its whole box, widened by
  // the margin, in one sweep: walking it cell by cell would cost more than the
  // entries it skips. The nearest hit is the same either way: ties go by serial,
  // whatever the order the candidates come in.
  constexpr int kFewCells = 16;
  if (crossesGrid && (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1) <= kFewCells) {
    for (int cy = box.y0; cy <= box.y1; ++cy)
      for (int cx = box.x0; cx <= box.x1; ++cx) searchCell(cx, cy);
  } else if (crossesGrid) {
    // Walk the cells along the ray in order. A small proxy that the part of the ray
    // within a cell enters has its centre within the margin of that part, so each
    // step searches the cells that the part's box, widened by the margin, touches.
    // Stop once the nearest hit lies before the far side of the cell just walked.
    BeginWalk();
    const float size = grid_.cellSize();
    const Vector2 gridMin = grid_.min();
    const int lastX = grid_.width() - 1, lastY = grid_.height() - 1;
    const Vector2 start = origin + direction * enter;
    const Vector2 local = (start - gridMin) / size;
    int cx = std::clamp(static_cast<int>(std::floor(local.x)), 0, lastX);
    int cy = std::clamp(static_cast<int>(std::floor(local.y)), 0, lastY);
    const int stepX = direction.x > 0.0f ? 1 : -1;
    const int stepY = direction.y > 0.0f ? 1 : -1;
    auto boundary = [&](int cell, int step, float low) {
      return low + static_cast<float>(step > 0 ? cell + 1 : cell) * size;
    };
    float nextX = direction.x != 0.0f ? (boundary(cx, stepX, gridMin.x) - origin.x) / direction.x : kFar;
    float nextY = direction.y != 0.0f ? (boundary(cy, stepY, gridMin.y) - origin.y) / direction.y : kFar;
    const float deltaX = direction.x != 0.0f ? size / std::abs(direction.x) : kFar;
    const float deltaY = direction.y != 0.0f ? size / std::abs(direction.y) : kFar;
    float from = enter;
    for (;;) {
      const float cellExit = std::min(nextX, nextY);
      const Vector2 a = origin + direction * from, b = origin + direction * std::min({cellExit, exit, limit()});
      const CellRange near = grid_.RangeOf(glm::min(a, b) - Vector2(reach), glm::max(a, b) + Vector2(reach));
      for (int ny = std::max<int>(near.y0, cy - 1); ny <= std::min<int>(near.y1, cy + 1); ++ny)
        for (int nx = std::max<int>(near.x0, cx - 1); nx <= std::min<int>(near.x1, cx + 1); ++nx)
          if (FirstCellVisit(nx, ny)) searchCell(nx, ny);
      if ((best.proxy >= 0 && best.distance < cellExit) || cellExit > exit) break;
      from = cellExit;
      if (nextX < nextY) {
        cx += stepX;
        nextX += deltaX;
        if (cx < 0 || cx > lastX) break;
      } else {
        cy += stepY;
        nextY += deltaY;
        if (cy < 0 || cy > lastY) break;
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
