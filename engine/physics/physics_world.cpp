#include "engine/physics/physics_world.h"

#include <algorithm>

namespace engine::planar {
namespace {

bool BoxesOverlap(float aMinX, float aMinY, float aMaxX, float aMaxY, float bMinX, float bMinY, float bMaxX,
                  float bMaxY) {
  return aMinX < bMaxX && bMinX < aMaxX && aMinY < bMaxY && bMinY < aMaxY;
}

void InsertionSort(int32_t* begin, int32_t* end) {
  for (int32_t* i = begin + 1; i < end; ++i) {
    int32_t v = *i;
    int32_t* j = i;
    for (; j > begin && *(j - 1) > v; --j) *j = *(j - 1);
    *j = v;
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld(const WorldSettings& settings)
    : settings_(settings), grid_(settings.min, settings.max, settings.cellSize) {
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), Layers::kAllLayers);
}

bool PhysicsWorld::alive(int32_t proxy) const {
  return proxy >= 0 && static_cast<size_t>(proxy) < proxies_.size() &&
         (proxies_[static_cast<size_t>(proxy)].flags & kAlive);
}

void PhysicsWorld::SetBounds(Proxy& p, const Shape& shape) {
  Vector2 lo = shape.min(), hi = shape.max();
  p.minX = lo.x;
  p.minY = lo.y;
  p.maxX = hi.x;
  p.maxY = hi.y;
}

int32_t PhysicsWorld::Create(const ProxyDesc& desc) {
  int32_t id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<int32_t>(proxies_.size());
    proxies_.push_back({});
    shapes_.push_back({});
    serials_.push_back(0);
    outsideIndex_.push_back(-1);
    contactStart_.push_back(0);
    contactCount_.push_back(0);
    nextStart_.push_back(0);
    nextCount_.push_back(0);
  }
  auto i = static_cast<size_t>(id);
  Proxy& p = proxies_[i];
  SetBounds(p, desc.shape);
  p.cells = grid_.RangeOf({p.minX, p.minY}, {p.maxX, p.maxY});
  p.group = desc.group;
  p.layer = static_cast<uint8_t>(desc.layer);
  p.flags = static_cast<uint8_t>(kAlive | (desc.trigger ? kTrigger : 0));
  shapes_[i] = desc.shape;
  serials_[i] = desc.serial;
  contactCount_[i] = 0;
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
  pendingFree_.push_back(proxy);
  --liveProxies_;
}

void PhysicsWorld::SetShape(int32_t proxy, const Shape& shape) {
  auto i = static_cast<size_t>(proxy);
  if (shapes_[i] == shape) return;
  Proxy& p = proxies_[i];
  shapes_[i] = shape;
  SetBounds(p, shape);
  CellRange cells = grid_.RangeOf({p.minX, p.minY}, {p.maxX, p.maxY});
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
  bool outside = (p.flags & kAlive) && !grid_.Inside({p.minX, p.minY}, {p.maxX, p.maxY});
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

const std::vector<ContactPair>& PhysicsWorld::Step() {
  began_.clear();
  nextContacts_.clear();
  const size_t count = proxies_.size();
  for (size_t ai = 0; ai < count; ++ai) {
    const auto a = static_cast<int32_t>(ai);
    const Proxy& A = proxies_[ai];
    const auto start = static_cast<uint32_t>(nextContacts_.size());
    nextStart_[ai] = start;
    if (!(A.flags & kAlive)) {
      nextCount_[ai] = 0;
      continue;
    }
    const bool aChanged = A.flags & kChanged;
    const int32_t* old = contacts_.data() + contactStart_[ai];
    const uint32_t oldCount = contactCount_[ai];

    // Pairs where neither side changed keep what the last step found.
    if (!aChanged) {
      for (uint32_t k = 0; k < oldCount; ++k) {
        const Proxy& B = proxies_[static_cast<size_t>(old[k])];
        if ((B.flags & (kAlive | kChanged)) == kAlive) nextContacts_.push_back(old[k]);
      }
    }

    const uint32_t aLayerMask = layerMatrix_[A.layer];
    for (int cy = A.cells.y0; cy <= A.cells.y1; ++cy) {
      for (int cx = A.cells.x0; cx <= A.cells.x1; ++cx) {
        for (int32_t b : grid_.Cell(cx, cy)) {
          if (b <= a) continue;
          const Proxy& B = proxies_[static_cast<size_t>(b)];
          if (!aChanged && !(B.flags & kChanged)) continue;
          if (!IsFirstSharedCell(A.cells, B.cells, cx, cy)) continue;
          if (!BoxesOverlap(A.minX, A.minY, A.maxX, A.maxY, B.minX, B.minY, B.maxX, B.maxY)) continue;
          if (A.group == B.group || !((A.flags | B.flags) & kTrigger) || !((aLayerMask >> B.layer) & 1u)) continue;
          if (!Overlaps(shapes_[ai], shapes_[static_cast<size_t>(b)])) continue;
          nextContacts_.push_back(b);
        }
      }
    }

    int32_t* fresh = nextContacts_.data() + start;
    int32_t* freshEnd = nextContacts_.data() + nextContacts_.size();
    InsertionSort(fresh, freshEnd);
    const int32_t* o = old;
    const int32_t* oldEnd = old + oldCount;
    for (const int32_t* f = fresh; f < freshEnd; ++f) {
      while (o < oldEnd && *o < *f) ++o;
      if (o < oldEnd && *o == *f) continue;
      began_.push_back({a, *f});
    }
    nextCount_[ai] = static_cast<uint32_t>(freshEnd - fresh);
  }

  contacts_.swap(nextContacts_);
  contactStart_.swap(nextStart_);
  contactCount_.swap(nextCount_);
  for (int32_t proxy : changed_) proxies_[static_cast<size_t>(proxy)].flags &= static_cast<uint8_t>(~kChanged);
  changed_.clear();
  free_.insert(free_.end(), pendingFree_.begin(), pendingFree_.end());
  pendingFree_.clear();

  for (ContactPair& pair : began_)
    if (serials_[static_cast<size_t>(pair.second)] < serials_[static_cast<size_t>(pair.first)])
      std::swap(pair.first, pair.second);
  std::sort(began_.begin(), began_.end(), [this](const ContactPair& x, const ContactPair& y) {
    uint64_t x1 = serials_[static_cast<size_t>(x.first)], y1 = serials_[static_cast<size_t>(y.first)];
    if (x1 != y1) return x1 < y1;
    return serials_[static_cast<size_t>(x.second)] < serials_[static_cast<size_t>(y.second)];
  });
  return began_;
}

// --- Queries ----------------------------------------------------------------------

void PhysicsWorld::OverlapCircle(Vector2 center, float radius, uint32_t layerMask, std::vector<int32_t>& out,
                                 ProxyFilter filter) const {
  out.clear();
  queryScratch_.clear();
  const Shape query = Shape::Circle(center, radius);
  const Vector2 lo = query.min(), hi = query.max();
  const CellRange range = grid_.RangeOf(lo, hi);
  for (int cy = range.y0; cy <= range.y1; ++cy) {
    for (int cx = range.x0; cx <= range.x1; ++cx) {
      for (int32_t b : grid_.Cell(cx, cy)) {
        const Proxy& B = proxies_[static_cast<size_t>(b)];
        if (!((layerMask >> B.layer) & 1u) || !IsFirstSharedCell(range, B.cells, cx, cy)) continue;
        if (!BoxesOverlap(lo.x, lo.y, hi.x, hi.y, B.minX, B.minY, B.maxX, B.maxY)) continue;
        const Shape& s = shapes_[static_cast<size_t>(b)];
        if (!Overlaps(query, s) || !filter(b)) continue;
        queryScratch_.push_back({LengthSquared(s.center - center), serials_[static_cast<size_t>(b)], b});
      }
    }
  }
  std::sort(queryScratch_.begin(), queryScratch_.end(), [](const QueryEntry& x, const QueryEntry& y) {
    return x.distanceSquared != y.distanceSquared ? x.distanceSquared < y.distanceSquared : x.serial < y.serial;
  });
  for (const QueryEntry& e : queryScratch_) out.push_back(e.proxy);
}

bool PhysicsWorld::CheckCircle(Vector2 center, float radius, uint32_t layerMask, ProxyFilter filter) const {
  const Shape query = Shape::Circle(center, radius);
  const Vector2 lo = query.min(), hi = query.max();
  const CellRange range = grid_.RangeOf(lo, hi);
  for (int cy = range.y0; cy <= range.y1; ++cy) {
    for (int cx = range.x0; cx <= range.x1; ++cx) {
      for (int32_t b : grid_.Cell(cx, cy)) {
        const Proxy& B = proxies_[static_cast<size_t>(b)];
        if (!((layerMask >> B.layer) & 1u)) continue;
        if (!BoxesOverlap(lo.x, lo.y, hi.x, hi.y, B.minX, B.minY, B.maxX, B.maxY)) continue;
        if (Overlaps(query, shapes_[static_cast<size_t>(b)]) && filter(b)) return true;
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
    if (!RayCast(shapes_[static_cast<size_t>(b)], origin, direction, maxDistance, r)) return;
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
