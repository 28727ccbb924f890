#pragma once
// The planar collision world: proxies (circles and axis-aligned boxes) binned in a
// uniform grid, the pairs of them that overlap, and the queries. It knows nothing
// of scene objects; the colliders feed it (engine/physics/physics.h).
//
// A proxy that has not changed since the previous step is not tested again against
// others that have not changed either, so resting proxies cost almost nothing. The
// overlapping pairs are kept per proxy in flat arrays that are rebuilt each step; a
// steady world steps without allocating.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/physics/planar_shapes.h"
#include "engine/physics/uniform_grid.h"

namespace engine::planar {

struct WorldSettings {
  Vector2 min{-110.0f, -110.0f};
  Vector2 max{110.0f, 110.0f};
  float cellSize = 4.0f;
};

struct ProxyDesc {
  Shape shape;
  int layer = Layers::kDefault;
  bool trigger = false;
  // Proxies of one group never meet each other (the colliders of one object).
  uint32_t group = 0;
  // Orders proxies in results and contacts: the lower serial is the older proxy.
  uint64_t serial = 0;
};

// A pair that began to overlap; `first` is the older proxy.
struct ContactPair {
  int32_t first;
  int32_t second;
};

struct RayHit {
  int32_t proxy = -1;
  float distance = 0.0f;
  Vector2 point{0.0f};
  Vector2 normal{0.0f};
};

// Lets a query treat some proxies as absent; a null function accepts all.
struct ProxyFilter {
  bool (*accept)(void* context, int32_t proxy) = nullptr;
  void* context = nullptr;
  bool operator()(int32_t proxy) const { return !accept || accept(context, proxy); }
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const WorldSettings& settings = {});

  // Shapes must be finite with non-negative extents and layers valid; the physics
  // facade checks what comes from outside.
  int32_t Create(const ProxyDesc& desc);
  void Destroy(int32_t proxy);
  void SetShape(int32_t proxy, const Shape& shape);
  void SetLayer(int32_t proxy, int layer);
  void SetTrigger(int32_t proxy, bool trigger);

  const Shape& shape(int32_t proxy) const { return shapes_[static_cast<size_t>(proxy)]; }
  int layer(int32_t proxy) const { return proxies_[static_cast<size_t>(proxy)].layer; }
  bool trigger(int32_t proxy) const { return proxies_[static_cast<size_t>(proxy)].flags & kTrigger; }
  uint64_t serial(int32_t proxy) const { return serials_[static_cast<size_t>(proxy)]; }
  bool alive(int32_t proxy) const;

  // Layers meet unless told otherwise; a change is seen at the next step.
  void SetLayersMeet(int a, int b, bool meet);
  bool LayersMeet(int a, int b) const { return (layerMatrix_[a] >> b) & 1u; }

  // Pairs of proxies that began to overlap since the previous step, ordered by the
  // serial of the older one, then of the younger. A pair counts when at least one of
  // the two is a trigger, their layers meet and their groups differ.
  const std::vector<ContactPair>& Step();

  // The nearest proxy entered by a ray of unit direction within maxDistance (ties go
  // to the older proxy); a proxy that contains the origin is not reported.
  bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, uint32_t layerMask, RayHit& hit,
               ProxyFilter filter = {}) const;
  // Every proxy that overlaps the circle, nearest centre first, then the older.
  void OverlapCircle(Vector2 center, float radius, uint32_t layerMask, std::vector<int32_t>& out,
                     ProxyFilter filter = {}) const;
  bool CheckCircle(Vector2 center, float radius, uint32_t layerMask, ProxyFilter filter = {}) const;

  size_t proxyCount() const { return liveProxies_; }
  // Pairs overlapping at the last step.
  size_t pairCount() const { return contacts_.size(); }
  const UniformGrid& grid() const { return grid_; }

 private:
  static constexpr uint8_t kAlive = 1, kTrigger = 2, kChanged = 4;

  // What the pair search reads of every candidate, in one place.
  struct Proxy {
    float minX, minY, maxX, maxY;
    CellRange cells;
    uint32_t group;
    uint8_t layer;
    uint8_t flags;
  };
  struct QueryEntry {
    float distanceSquared;
    uint64_t serial;
    int32_t proxy;
  };

  void MarkChanged(int32_t proxy);
  void UpdateOutside(int32_t proxy);
  void SetBounds(Proxy& p, const Shape& shape);
  void TestOutsiders(Vector2 origin, Vector2 direction, float maxDistance, uint32_t layerMask, RayHit& best,
                     uint64_t& bestSerial, ProxyFilter filter) const;

  WorldSettings settings_;
  UniformGrid grid_;
  std::vector<Proxy> proxies_;
  std::vector<Shape> shapes_;
  std::vector<uint64_t> serials_;
  std::vector<int32_t> outsideIndex_;  // place in outsiders_, or -1
  std::vector<int32_t> outsiders_;     // proxies that reach beyond the grid's rectangle
  std::vector<int32_t> changed_;
  std::vector<int32_t> free_;
  std::vector<int32_t> pendingFree_;   // reused only once a step has forgotten them
  size_t liveProxies_ = 0;

  // Overlapping partners of each proxy with a higher index than its own, sorted.
  std::vector<uint32_t> contactStart_, contactCount_, nextStart_, nextCount_;
  std::vector<int32_t> contacts_, nextContacts_;
  std::vector<ContactPair> began_;
  uint32_t layerMatrix_[Layers::kCount];
  mutable std::vector<QueryEntry> queryScratch_;
};

}  // namespace engine::planar
