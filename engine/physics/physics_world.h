#pragma once
// The planar collision world: proxies (circles and axis-aligned boxes) binned in a
// uniform grid, the pairs of them that begin to overlap, and the queries. It knows
// nothing of scene objects; the colliders feed it (engine/physics/physics.h).
//
// Small proxies (no wider than half a cell each way from their centre) are listed in
// the cell of their centre only, so that moving costs them little; larger ones in
// every cell their box touches. A search therefore widens by the most that any small
// proxy has reached so far, at most half a cell.
//
// Only pairs with a listening proxy are reported (one whose owner hears of its
// contacts), so a step looks around the listening proxies alone, at the proxies in
// the cells near each, and only at pairs in which at least one of the two changed
// since the previous step. Pairs of two deaf proxies cost nothing, however many of
// them overlap. Whether an overlapping pair is new is decided by testing the two as
// they were at the previous step (a proxy keeps the state it had then from its
// first change after it), so no list of pairs is kept, and a proxy that begins to
// listen while it overlaps another hears of no contact for it. A steady world steps
// without allocating.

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
  // Cells of 6 hold a few small proxies each at the arena's crowd: a search visits
  // few cells, and the lists it reads are not many scattered small ones.
  float cellSize = 6.0f;
};

struct ProxyDesc {
  Shape shape;
  int layer = Layers::kDefault;
  bool trigger = false;
  // Proxies of one group never meet each other (the colliders of one object).
  uint32_t group = 0;
  // Orders proxies in results and contacts: the lower serial is the older proxy.
  uint64_t serial = 0;
  // Whether contacts of this proxy are wanted; a pair of two deaf proxies is never reported.
  bool listening = true;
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
  // Room for `count` proxies alive at once: creating up to that many allocates nothing.
  void Reserve(size_t count);
  void Destroy(int32_t proxy);
  void SetShape(int32_t proxy, const Shape& shape);
  // A new centre for a proxy that keeps its size and kind: SetShape without them.
  void MoveCenter(int32_t proxy, Vector2 center);
  void SetLayer(int32_t proxy, int layer) {
    if (shapes_[static_cast<size_t>(proxy)].layer != layer) ChangeLayer(proxy, layer);
  }
  void SetTrigger(int32_t proxy, bool trigger);
  void SetListening(int32_t proxy, bool listening) {
    if (static_cast<bool>(shapes_[static_cast<size_t>(proxy)].flags & kListening) != listening)
      ChangeListening(proxy, listening);
  }

  Shape shape(int32_t proxy) const;
  int layer(int32_t proxy) const { return shapes_[static_cast<size_t>(proxy)].layer; }
  bool trigger(int32_t proxy) const { return shapes_[static_cast<size_t>(proxy)].flags & kTrigger; }
  bool listening(int32_t proxy) const { return shapes_[static_cast<size_t>(proxy)].flags & kListening; }
  uint64_t serial(int32_t proxy) const { return serials_[static_cast<size_t>(proxy)]; }
  bool alive(int32_t proxy) const;

  // Layers meet unless told otherwise; a change is seen at the next step.
  void SetLayersMeet(int a, int b, bool meet);
  bool LayersMeet(int a, int b) const { return (layerMatrix_[a] >> b) & 1u; }

  // Pairs of proxies that began to overlap since the previous step, ordered by the
  // serial of the older one, then of the younger. A pair counts when at least one of
  // the two is a trigger, at least one listens, their layers meet and their groups
  // differ.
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
    kAlive = 1,  // in a proxy's stepped state: it took part in the previous step
    kTrigger = 2,
    kBox = 4,
    kListening = 8,
    kOutside = 16,  // reaches beyond the grid's rectangle, listed in outsiders_
    kLarge = 32,    // listed in every cell its box touches
    kNearEdge = 64,  // large, or small but centred near the grid's edge: a move re-checks kOutside
  };
  // A proxy's shape, layer and flags: what decides whether it meets another.
  struct State {
    Vector2 center;
    Vector2 extent;
    uint8_t layer;
    uint8_t flags;
  };
  // What a move of a proxy touches besides its state.
  struct Motion {
    Vector2 steppedCenter;  // the centre the previous step saw, while changedAt is the current step
    uint32_t changedAt;     // the step this proxy last changed (moved or altered) before
    CellRange cells;        // where it is listed
  };
  // The rest of a proxy, read when a pair overlaps.
  struct Details {
    State stepped;       // the state the previous step saw (but the centre), while alteredAt is the current step
    uint32_t alteredAt;  // the step this proxy's size, kind, layer or trigger last changed before
    uint32_t group;
  };
  struct QueryEntry {
    float distanceSquared;
    uint64_t serial;
    int32_t proxy;
  };
  struct Began {
    uint64_t firstSerial, secondSerial;
    ContactPair pair;
  };

  // Whether a proxy of this extent is listed in every cell its box touches; widens
  // the margin for a small one.
  bool IsLarge(Vector2 extent);
  void ChangeLayer(int32_t proxy, int layer);
  void ChangeListening(int32_t proxy, bool listening);
  CellRange CellsFor(const State& s) const;
  // Lists a proxy in the cells its state asks for, and among the outsiders when it
  // reaches beyond the grid.
  void Rebin(int32_t proxy);
  // Keeps the state the previous step saw before its first change of size, kind,
  // layer or trigger after it (SetShape keeps the centre of a mere move itself).
  void MarkAltered(int32_t proxy);
  void UpdateOutside(int32_t proxy);
  void UpdateListening(int32_t proxy);
  void FindContactsOf(int32_t listener);
  State SteppedState(int32_t proxy) const;
  bool MetAtLastStep(int32_t a, int32_t b) const;
  // The cells a search of a box must look in.
  CellRange SearchRange(Vector2 min, Vector2 max) const;
  // Calls visit(cx, cy) for each cell of the search range that may hold a proxy
  // overlapping the circle.
  template <class Visit>
  void ForEachCellNear(Vector2 center, float radius, Visit&& visit) const;
  void BeginWalk() const;
  // Whether a proxy met in a cell of the current walk is met there for the first time.
  bool FirstVisit(int32_t proxy, const State& s) const;
  bool FirstCellVisit(int cx, int cy) const;
  static bool MayHit(const State& s, Vector2 origin, Vector2 direction, float maxDistance);

  UniformGrid grid_;
  float smallLimit_;     // the most a small proxy may reach from its centre each way
  float margin_ = 0.0f;  // the most any small proxy has reached so far
  CellRange innerCells_;  // where a small proxy's centre keeps it wholly inside the grid
  std::vector<State> shapes_;  // by proxy, what the searches read, kept apart so that they read little
  std::vector<Motion> motions_;
  std::vector<Details> details_;
  std::vector<uint64_t> serials_;
  std::vector<int32_t> outsideIndex_;   // place in outsiders_, or -1
  std::vector<int32_t> outsiders_;      // proxies that reach beyond the grid's rectangle
  std::vector<int32_t> listenerIndex_;  // place in listeners_, or -1
  std::vector<int32_t> listeners_;
  std::vector<int32_t> free_;
  size_t liveProxies_ = 0;
  uint32_t step_ = 1;
  std::vector<Began> found_;
  std::vector<ContactPair> began_;
  uint32_t layerMatrix_[Layers::kCount];
  uint32_t steppedLayerMatrix_[Layers::kCount];
  bool matrixChanged_ = false;
  mutable std::vector<QueryEntry> queryScratch_;
  // Marks of the current walk, so that a proxy or a cell met twice counts once.
  mutable std::vector<uint32_t> proxyVisitedAt_;
  mutable std::vector<uint32_t> cellVisitedAt_;
  mutable uint32_t walk_ = 0;
};

}  // namespace engine::planar
