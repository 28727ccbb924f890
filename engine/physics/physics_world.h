#pragma once
// The planar collision world: proxies (circles and axis-aligned boxes) binned in a
// uniform grid, the pairs of them that begin to overlap, and the queries. It knows
// nothing of scene objects; the colliders feed it (engine/physics/physics.h).
//
// A step tests each pair of proxies that share a cell once, in the first cell they
// share, and only when at least one of the two changed since the previous step, so
// resting proxies cost almost nothing. Whether an overlapping pair is new is decided
// by testing the two as they were at the previous step (each proxy keeps its last
// stepped state), so no list of pairs is kept. A steady world steps without
// allocating.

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

  Shape shape(int32_t proxy) const;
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
  const UniformGrid& grid() const { return grid_; }

 private:
  enum Flag : uint8_t {
    kAlive = 1,
    kTrigger = 2,
    kBox = 4,
    kChanged = 8,
    // The proxy as the previous step saw it.
    kStepped = 16,
    kSteppedTrigger = 32,
    kSteppedBox = 64,
  };

  // Everything the step reads of a proxy, in one record: its shape now and at the
  // previous step, its cells and what decides whether two proxies meet.
  struct Proxy {
    Vector2 center;
    Vector2 extent;
    Vector2 steppedCenter;
    Vector2 steppedExtent;
    CellRange cells;
    uint32_t group;
    uint8_t layer;
    uint8_t steppedLayer;
    uint8_t flags;
  };
  // The cell being swept: its proxies copied once, and sorted by their left edge.
  struct SweepKey {
    float left;
    uint32_t slot;
  };
  struct SweepLanes {
    std::vector<float> left, right, centerX, centerY, extentX, extentY, reach;
    std::vector<uint8_t> changed, circle;
    void Reserve(size_t n);
  };
  struct SweepPair {
    uint32_t i, j;
  };
  struct QueryEntry {
    float distanceSquared;
    uint64_t serial;
    int32_t proxy;
  };

  void MarkChanged(int32_t proxy);
  void UpdateOutside(int32_t proxy);
  void SweepCell(std::span<int32_t> cell, int cx, int cy);
  bool MetAtLastStep(const Proxy& a, const Proxy& b) const;

  UniformGrid grid_;
  std::vector<Proxy> proxies_;
  std::vector<uint64_t> serials_;
  std::vector<int32_t> outsideIndex_;  // place in outsiders_, or -1
  std::vector<int32_t> outsiders_;     // proxies that reach beyond the grid's rectangle
  std::vector<int32_t> changed_;
  std::vector<int32_t> free_;
  size_t liveProxies_ = 0;
  struct Began {
    uint64_t firstSerial, secondSerial;
    ContactPair pair;
  };
  std::vector<Began> found_;
  std::vector<ContactPair> began_;
  uint32_t layerMatrix_[Layers::kCount];
  uint32_t steppedLayerMatrix_[Layers::kCount];
  bool matrixChanged_ = false;
  std::vector<Proxy> cellProxies_;
  std::vector<SweepKey> sweepKeys_;
  SweepLanes lanes_;
  std::vector<SweepPair> candidates_;
  mutable std::vector<QueryEntry> queryScratch_;
};

}  // namespace engine::planar
