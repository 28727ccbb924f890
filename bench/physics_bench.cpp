// Contacts at the size of a full arena: 81 heads and 10,000 body segments moving
// every frame, 1,000 resting foods, 81 sensor rays of 6.5 units and 20 sphere
// queries of radius 5 per frame. As in the game, only the heads listen for contacts:
// segments and foods carry no component that handles them, so only pairs with a
// head are wanted. The same circles, in the same run, go through:
//   - the grid of engine/physics (its world alone, and the physics phase of an
//     engine whose scene objects carry collider components, as the game has them),
//   - Box2D 2.4's dynamic tree doing the same work: every moving circle moved in
//     the tree each frame, and a look around each listening circle alone,
//   - a brute-force oracle that tests every pair with a listening side.
// The two oracle benchmarks check, over 600 frames, that the grid, the tree and
// the engine's physics phase find the same new contacts as the oracle and the
// queries the same colliders. Times are of the physics work only (manual time);
// `median_us` is the median frame, the figure to compare.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/ranks.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/physics/physics.h"

#if SNAKE_HAVE_BOX2D
#include <box2d/b2_dynamic_tree.h>
#endif

namespace {

using engine::Vector2;
using engine::Vector3;
namespace planar = engine::planar;
using Clock = std::chrono::steady_clock;

constexpr int kSnakes = 81;
constexpr int kSegments = 10000;
constexpr int kFoods = 1000;
constexpr int kRays = 81;
constexpr int kQueries = 20;
constexpr float kRayLength = 6.5f;
constexpr float kQueryRadius = 5.0f;
// The template radius of a head and of a segment before the size scaling (1 + 0.01 per
// segment): neighbouring segments of a snake overlap, the next but one mostly not.
constexpr float kSegmentRadius = 0.25f;
constexpr int kFramesPerSegment = 7;
constexpr int kOracleFrames = 600;  // the lag of a segment behind the one ahead, about 0.93 units at speed 8

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Snakes wandering over the arena at 8 units per second (16 while boosting); every
// segment lies on the path its head took a few frames earlier, as the segments'
// smoothing makes it. Foods rest where they were laid out.
class ArenaMotion {
 public:
  struct Snake {
    Vector2 head;
    float heading;
    float turn;
    int boostFrames;
    int length;
    float radius;
    std::vector<Vector2> trail;  // ring of past head positions
    size_t cursor;
  };

  explicit ArenaMotion(uint32_t seed) : random_(seed) {
    std::vector<float> weights(kSnakes);
    float total = 0;
    for (float& w : weights) total += (w = 0.2f + Uniform(0, 1) * Uniform(0, 1) * 4.0f);
    int assigned = 0;
    for (int i = 0; i < kSnakes; ++i) {
      Snake s;
      s.length = i + 1 == kSnakes ? kSegments - assigned
                                  : std::max(3, static_cast<int>(std::round(weights[static_cast<size_t>(i)] / total * kSegments)));
      assigned += s.length;
      s.radius = kSegmentRadius * (1.0f + 0.01f * static_cast<float>(std::min(s.length, 500)));
      s.head = {Uniform(-85, 85), Uniform(-85, 85)};
      s.heading = Uniform(0, 2 * engine::Mathf::PI);
      s.turn = 0;
      s.boostFrames = 0;
      s.trail.assign(static_cast<size_t>(s.length * kFramesPerSegment + 1), s.head);
      s.cursor = 0;
      snakes_.push_back(std::move(s));
    }
    for (int i = 0; i < kFoods; ++i) foods_.push_back({Uniform(-93, 93), Uniform(-93, 93)});
    // Lay the bodies out along the paths the heads take.
    size_t longest = 0;
    for (const Snake& s : snakes_) longest = std::max(longest, s.trail.size());
    for (size_t f = 0; f < longest + 600; ++f) Advance();
  }

  void Advance() {
    for (Snake& s : snakes_) {
      if (Uniform(0, 1) < 0.02f) s.turn = Uniform(-1.0f, 1.0f);
      if (s.boostFrames > 0) --s.boostFrames;
      else if (Uniform(0, 1) < 0.004f) s.boostFrames = 90;
      Vector2 toCentre = -s.head;
      if (std::abs(s.head.x) > 85 || std::abs(s.head.y) > 85) {
        float wanted = std::atan2(toCentre.y, toCentre.x);
        s.heading += engine::Mathf::DeltaAngle(s.heading * engine::Mathf::Rad2Deg, wanted * engine::Mathf::Rad2Deg) *
                     engine::Mathf::Deg2Rad * 0.1f;
      }
      s.heading += s.turn / 60.0f;
      float speed = (s.boostFrames > 0 ? 16.0f : 8.0f) / 60.0f;
      s.head += Vector2(std::cos(s.heading), std::sin(s.heading)) * speed;
      s.cursor = (s.cursor + 1) % s.trail.size();
      s.trail[s.cursor] = s.head;
    }
    circles_.clear();
    for (const Snake& s : snakes_) {
      circles_.push_back({s.head, s.radius, engine::Layers::kSnake, true});
      for (int k = 0; k < s.length; ++k) circles_.push_back({Segment(s, k), s.radius, engine::Layers::kSnake, false});
    }
    for (const Vector2& f : foods_) circles_.push_back({f, kFoodRadius, engine::Layers::kFood, false});
  }

  Vector2 Segment(const Snake& s, int index) const {
    size_t back = static_cast<size_t>((index + 1) * kFramesPerSegment);
    return s.trail[(s.cursor + s.trail.size() - back) % s.trail.size()];
  }
  Vector2 RayDirection(const Snake& s) const { return {std::cos(s.heading), std::sin(s.heading)}; }
  Vector2 QueryCentre(int query) const { return snakes_[static_cast<size_t>(query * 4 % kSnakes)].head; }
  static uint32_t QueryMask(int query) {
    return query % 2 ? engine::Layers::MaskOf(engine::Layers::kSnake) : engine::Layers::MaskOf(engine::Layers::kFood);
  }

  const std::vector<Snake>& snakes() const { return snakes_; }
  const std::vector<Vector2>& foods() const { return foods_; }
  static constexpr float kFoodRadius = 0.45f;

  // Every circle of this frame in a fixed order: each snake's head then its
  // segments, then the foods.
  template <class F>
  void ForEachCircle(F&& visit) const {
    for (size_t i = 0; i < circles_.size(); ++i)
      visit(static_cast<int>(i), circles_[i].center, circles_[i].radius, circles_[i].layer);
  }
  // Whether the circle of this index is a head, the only kind that listens for contacts.
  bool Listens(int index) const { return circles_[static_cast<size_t>(index)].listens; }
  static constexpr int kCircles = kSnakes + kSegments + kFoods;
  static constexpr int kMoving = kSnakes + kSegments;

 private:
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  std::mt19937 random_;
  struct Circle {
    Vector2 center;
    float radius;
    int layer;
    bool listens;
  };
  std::vector<Snake> snakes_;
  std::vector<Vector2> foods_;
  std::vector<Circle> circles_;
};

using PairList = std::vector<uint64_t>;  // (lower index << 32) | higher index, sorted

uint64_t PairKey(int a, int b) {
  return a < b ? (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b)
               : (static_cast<uint64_t>(b) << 32) | static_cast<uint32_t>(a);
}

struct QueryAnswers {
  std::vector<int> rayHits;                // circle index or -1, per ray
  std::vector<std::vector<int>> overlaps;  // circle indexes, per query, as sets
  void Normalise() {
    for (auto& o : overlaps) std::sort(o.begin(), o.end());
  }
  friend bool operator==(const QueryAnswers&, const QueryAnswers&) = default;
};

// --- The grid of engine/physics ------------------------------------------------------

class GridContacts {
 public:
  explicit GridContacts(const ArenaMotion& motion) {
    motion.ForEachCircle([&](int index, Vector2 c, float r, int layer) {
      world_.Create({planar::Shape::Circle(c, r), layer, true, static_cast<uint32_t>(index),
                     static_cast<uint64_t>(index), motion.Listens(index)});
    });
    world_.Step();
  }

  // Returns the frame's new contacts (not counted in the allocations of a steady frame).
  const std::vector<planar::ContactPair>& Frame(const ArenaMotion& motion, QueryAnswers* answers = nullptr) {
    motion.ForEachCircle([&](int index, Vector2 c, float r, int) {
      if (index < ArenaMotion::kMoving) world_.SetShape(index, planar::Shape::Circle(c, r));
    });
    const auto& began = world_.Step();
    const uint32_t snakeMask = engine::Layers::MaskOf(engine::Layers::kSnake);
    int ray = 0;
    for (const ArenaMotion::Snake& s : motion.snakes()) {
      planar::RayHit hit;
      bool found = world_.Raycast(s.head, motion.RayDirection(s), kRayLength, snakeMask, hit);
      if (answers) answers->rayHits[static_cast<size_t>(ray)] = found ? hit.proxy : -1;
      ++ray;
    }
    for (int q = 0; q < kQueries; ++q) {
      world_.OverlapCircle(motion.QueryCentre(q), kQueryRadius, motion.QueryMask(q), overlap_);
      if (answers) answers->overlaps[static_cast<size_t>(q)].assign(overlap_.begin(), overlap_.end());
    }
    return began;
  }

  const planar::PhysicsWorld& world() const { return world_; }

 private:
  planar::PhysicsWorld world_;
  std::vector<int32_t> overlap_;
};

// --- Every pair tested ---------------------------------------------------------------

class BruteForceOracle {
 public:
  explicit BruteForceOracle(const ArenaMotion& motion) { Frame(motion); }

  // The sorted list of pairs with a listening side that began to overlap.
  const PairList& Frame(const ArenaMotion& motion, QueryAnswers* answers = nullptr) {
    circles_.clear();
    motion.ForEachCircle([&](int index, Vector2 c, float r, int layer) {
      circles_.push_back({c, r, layer, motion.Listens(index)});
    });
    now_.clear();
    for (size_t i = 0; i < circles_.size(); ++i) {
      if (!circles_[i].listens) continue;
      for (size_t j = 0; j < circles_.size(); ++j)
        if (j != i && !(circles_[j].listens && j < i) &&
            planar::CircleCircle(circles_[i].c, circles_[i].r, circles_[j].c, circles_[j].r))
          now_.push_back(PairKey(static_cast<int>(i), static_cast<int>(j)));
    }
    std::sort(now_.begin(), now_.end());
    began_.clear();
    std::set_difference(now_.begin(), now_.end(), previous_.begin(), previous_.end(), std::back_inserter(began_));
    previous_.swap(now_);
    if (answers) Queries(motion, *answers);
    return began_;
  }

 private:
  struct Circle {
    Vector2 c;
    float r;
    int layer;
    bool listens;
  };

  void Queries(const ArenaMotion& motion, QueryAnswers& answers) const {
    std::vector<Vector2> origins, directions, centres;
    for (const ArenaMotion::Snake& s : motion.snakes()) {
      origins.push_back(s.head);
      directions.push_back(motion.RayDirection(s));
    }
    for (int q = 0; q < kQueries; ++q) centres.push_back(motion.QueryCentre(q));
    Queries(origins, directions, centres, answers);
  }

 public:
  // Rays on the snake layer and the sphere queries (masks as ArenaMotion::QueryMask)
  // against the circles of the last Frame.
  void Queries(const std::vector<Vector2>& origins, const std::vector<Vector2>& directions,
               const std::vector<Vector2>& centres, QueryAnswers& answers) const {
    for (size_t ray = 0; ray < origins.size(); ++ray) {
      int best = -1;
      float bestDistance = 0;
      for (size_t i = 0; i < circles_.size(); ++i) {
        planar::RayResult r;
        if (circles_[i].layer != engine::Layers::kSnake ||
            !planar::RayCast(planar::Shape::Circle(circles_[i].c, circles_[i].r), origins[ray], directions[ray],
                             kRayLength, r))
          continue;
        if (best < 0 || r.distance < bestDistance) {
          best = static_cast<int>(i);
          bestDistance = r.distance;
        }
      }
      answers.rayHits[ray] = best;
    }
    for (size_t q = 0; q < centres.size(); ++q) {
      auto& out = answers.overlaps[q];
      out.clear();
      const uint32_t mask = ArenaMotion::QueryMask(static_cast<int>(q));
      for (size_t i = 0; i < circles_.size(); ++i)
        if ((mask >> circles_[i].layer & 1u) && planar::CircleCircle(circles_[i].c, circles_[i].r, centres[q], kQueryRadius))
          out.push_back(static_cast<int>(i));
    }
  }

 private:
  std::vector<Circle> circles_;
  PairList previous_, now_, began_;
};

// --- Box2D's dynamic tree ---------------------------------------------------------------

#if SNAKE_HAVE_BOX2D
// The same work as the grid: every moving circle moved in the tree each frame (a
// fat box, reinserted once the circle leaves it), then each listening circle
// looks around itself alone; the circles it touches are compared with those it
// touched at the previous step, kept as a sorted list per listener.
class Box2DContacts {
 public:
  explicit Box2DContacts(const ArenaMotion& motion) {
    motion.ForEachCircle([&](int index, Vector2 c, float r, int layer) {
      circles_.push_back({c, r, layer, motion.Listens(index)});
      proxies_.push_back(tree_.CreateProxy(Box(c, r), reinterpret_cast<void*>(static_cast<intptr_t>(index))));
      if (motion.Listens(index)) listeners_.push_back(index);
    });
    touching_.resize(circles_.size());
    for (auto& list : touching_) list.reserve(64);
    current_.reserve(64);
    Frame(motion);
  }

  const std::vector<std::pair<int, int>>& Frame(const ArenaMotion& motion, QueryAnswers* answers = nullptr) {
    motion.ForEachCircle([&](int index, Vector2 c, float r, int) {
      if (index >= ArenaMotion::kMoving) return;
      Circle& circle = circles_[static_cast<size_t>(index)];
      b2Vec2 displacement(c.x - circle.c.x, c.y - circle.c.y);
      circle.c = c;
      circle.r = r;
      tree_.MoveProxy(proxies_[static_cast<size_t>(index)], Box(c, r), displacement);
    });
    began_.clear();
    for (int listener : listeners_) {
      const Circle& self = circles_[static_cast<size_t>(listener)];
      ContactQuery query{this, listener};
      current_.clear();
      tree_.Query(&query, Box(self.c, self.r));
      std::sort(current_.begin(), current_.end());
      auto& before = touching_[static_cast<size_t>(listener)];
      for (int other : current_)
        if (!std::binary_search(before.begin(), before.end(), other))
          began_.push_back({std::min(listener, other), std::max(listener, other)});
      before.swap(current_);
    }
    Queries(motion, answers);
    return began_;
  }

  // Callbacks of the tree's queries.
  struct ContactQuery {
    Box2DContacts* self;
    int listener;
    bool QueryCallback(int32 proxy) {
      int other = self->IndexOf(proxy);
      const Circle& a = self->circles_[static_cast<size_t>(listener)];
      const Circle& b = self->circles_[static_cast<size_t>(other)];
      // A pair of two listeners is the lower one's to report.
      if (other == listener || (b.listens && other < listener)) return true;
      if (planar::CircleCircle(a.c, a.r, b.c, b.r)) self->current_.push_back(other);
      return true;
    }
  };
  struct SphereQuery {
    Box2DContacts* self;
    Vector2 centre;
    uint32_t mask;
    bool QueryCallback(int32 proxy) {
      int i = self->IndexOf(proxy);
      const Circle& c = self->circles_[static_cast<size_t>(i)];
      if ((mask >> c.layer & 1u) && planar::CircleCircle(c.c, c.r, centre, kQueryRadius)) self->overlap_.push_back(i);
      return true;
    }
  };
  struct RayQuery {
    Box2DContacts* self;
    Vector2 origin, direction;
    int hit = -1;
    float fraction = 0;
    float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
      int i = self->IndexOf(proxy);
      const Circle& c = self->circles_[static_cast<size_t>(i)];
      planar::RayResult r;
      if (c.layer != engine::Layers::kSnake ||
          !planar::RayCast(planar::Shape::Circle(c.c, c.r), origin, direction, kRayLength, r))
        return input.maxFraction;
      float f = r.distance / kRayLength;
      if (hit < 0 || f < fraction || (f == fraction && i < hit)) {
        hit = i;
        fraction = f;
      }
      return fraction;  // clip the ray to the nearest hit so far
    }
  };

  size_t touchingPairs() const {
    size_t n = 0;
    for (int listener : listeners_) n += touching_[static_cast<size_t>(listener)].size();
    return n;
  }

 private:
  struct Circle {
    Vector2 c;
    float r;
    int layer;
    bool listens;
  };

  int IndexOf(int32 proxy) const { return static_cast<int>(reinterpret_cast<intptr_t>(tree_.GetUserData(proxy))); }

  static b2AABB Box(Vector2 c, float r) {
    b2AABB box;
    box.lowerBound.Set(c.x - r, c.y - r);
    box.upperBound.Set(c.x + r, c.y + r);
    return box;
  }

  void Queries(const ArenaMotion& motion, QueryAnswers* answers) {
    int ray = 0;
    for (const ArenaMotion::Snake& s : motion.snakes()) {
      RayQuery query{this, s.head, motion.RayDirection(s)};
      b2RayCastInput input;
      input.p1.Set(s.head.x, s.head.y);
      Vector2 end = s.head + query.direction * kRayLength;
      input.p2.Set(end.x, end.y);
      input.maxFraction = 1.0f;
      tree_.RayCast(&query, input);
      if (answers) answers->rayHits[static_cast<size_t>(ray)] = query.hit;
      ++ray;
    }
    for (int q = 0; q < kQueries; ++q) {
      SphereQuery query{this, motion.QueryCentre(q), motion.QueryMask(q)};
      overlap_.clear();
      tree_.Query(&query, Box(query.centre, kQueryRadius));
      if (answers) answers->overlaps[static_cast<size_t>(q)] = overlap_;
    }
  }

  b2DynamicTree tree_;
  std::vector<Circle> circles_;
  std::vector<int32> proxies_;
  std::vector<int> listeners_;
  std::vector<std::vector<int>> touching_;  // per listener, sorted
  std::vector<int> current_;
  std::vector<std::pair<int, int>> began_;
  std::vector<int> overlap_;
};
#endif

PairList Keys(const std::vector<planar::ContactPair>& pairs) {
  PairList keys;
  for (const auto& p : pairs) keys.push_back(PairKey(p.first, p.second));
  std::sort(keys.begin(), keys.end());
  return keys;
}

QueryAnswers EmptyAnswers() {
  QueryAnswers a;
  a.rayHits.assign(kRays, -1);
  a.overlaps.assign(kQueries, {});
  return a;
}

// --- Benchmarks ---------------------------------------------------------------------------

// The median of the frames' times; sorts them.
void ReportMedian(benchmark::State& state, std::vector<double>& times) {
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = bench::AtRank(times, 0.5) * 1e6;
}

void ReportAgreement(benchmark::State& state, int frames, int mismatches, int queryMismatches, size_t began) {
  state.counters["frames"] = frames;
  state.counters["contact_mismatches"] = mismatches;
  state.counters["query_mismatches"] = queryMismatches;
  state.counters["new_contacts_per_frame"] = static_cast<double>(began) / frames;
  if (mismatches || queryMismatches) state.SkipWithError("the contacts or queries differ from the oracle");
}

void BM_SameContactsAsTheOracle(benchmark::State& state) {
  ArenaMotion motion(7);
  GridContacts grid(motion);
  BruteForceOracle oracle(motion);
#if SNAKE_HAVE_BOX2D
  Box2DContacts box2d(motion);
#endif
  int frames = 0, mismatches = 0, queryMismatches = 0;
  size_t began = 0;
  for (auto _ : state) {
    motion.Advance();
    QueryAnswers fromGrid = EmptyAnswers(), fromOracle = EmptyAnswers();
    PairList gridKeys = Keys(grid.Frame(motion, &fromGrid));
    const PairList& oracleKeys = oracle.Frame(motion, &fromOracle);
    fromGrid.Normalise();
    fromOracle.Normalise();
    if (gridKeys != oracleKeys) ++mismatches;
    if (!(fromGrid == fromOracle)) ++queryMismatches;
#if SNAKE_HAVE_BOX2D
    QueryAnswers fromBox2D = EmptyAnswers();
    PairList box2dKeys;
    for (const auto& p : box2d.Frame(motion, &fromBox2D)) box2dKeys.push_back(PairKey(p.first, p.second));
    std::sort(box2dKeys.begin(), box2dKeys.end());
    fromBox2D.Normalise();
    if (box2dKeys != oracleKeys) ++mismatches;
    if (!(fromBox2D == fromOracle)) ++queryMismatches;
#endif
    began += oracleKeys.size();
    ++frames;
  }
  ReportAgreement(state, frames, mismatches, queryMismatches, began);
}
BENCHMARK(BM_SameContactsAsTheOracle)->Iterations(kOracleFrames)->Unit(benchmark::kMillisecond);

void BM_GridContacts(benchmark::State& state) {
  ArenaMotion motion(7);
  GridContacts grid(motion);
  for (int i = 0; i < 5; ++i) {  // warm: every buffer at its size
    motion.Advance();
    grid.Frame(motion);
  }
  uint64_t allocations = 0, frames = 0;
  size_t began = 0;
  std::vector<double> times;
  for (auto _ : state) {
    motion.Advance();
    auto start = Clock::now();
    bench::AllocationWatch watch;
    began += grid.Frame(motion).size();
    allocations += watch.count();
    times.push_back(Seconds(start));
    state.SetIterationTime(times.back());
    ++frames;
  }
  ReportMedian(state, times);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["new_contacts_per_frame"] = static_cast<double>(began) / static_cast<double>(frames);
  state.counters["largest_cell"] = static_cast<double>(grid.world().grid().largestCell());
}
BENCHMARK(BM_GridContacts)->UseManualTime()->Unit(benchmark::kMicrosecond);

#if SNAKE_HAVE_BOX2D
void BM_Box2DTreeContacts(benchmark::State& state) {
  ArenaMotion motion(7);
  Box2DContacts box2d(motion);
  for (int i = 0; i < 5; ++i) {
    motion.Advance();
    box2d.Frame(motion);
  }
  std::vector<double> times;
  for (auto _ : state) {
    motion.Advance();
    auto start = Clock::now();
    benchmark::DoNotOptimize(box2d.Frame(motion).size());
    times.push_back(Seconds(start));
    state.SetIterationTime(times.back());
  }
  ReportMedian(state, times);
  state.counters["touching_pairs"] = static_cast<double>(box2d.touchingPairs());
}
BENCHMARK(BM_Box2DTreeContacts)->UseManualTime()->Unit(benchmark::kMicrosecond);
#endif

void BM_BruteForceOracle(benchmark::State& state) {
  ArenaMotion motion(7);
  BruteForceOracle oracle(motion);
  QueryAnswers answers = EmptyAnswers();
  for (auto _ : state) {
    motion.Advance();
    auto start = Clock::now();
    benchmark::DoNotOptimize(oracle.Frame(motion, &answers).size());
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_BruteForceOracle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same arena as scene objects: a head with a sphere collider and a component
// that hears its contacts per snake, its segments under a holder object, foods at
// the root (neither with a component that hears contacts). The segments move in
// the update pass, as the game moves them, so a frame's physics phase sees where
// the previous frame's updates put them; its rays and queries run right after the
// contacts, from the heads as they stand then.
struct HeadContacts : engine::Component {
  std::vector<std::pair<const engine::Collider*, const engine::Collider*>>* heard = nullptr;
  const engine::Collider* self = nullptr;
  void OnTriggerEnter(engine::Collider& other) override { heard->push_back({self, &other}); }
};

class EngineArena {
 public:
  explicit EngineArena(ArenaMotion& motion) : motion_(motion) {
    engine::Log::SetEchoToStandardError(false);
    engine::Physics::Install(engine_);
    engine_.scenes().Register("Arena", 0, [this] { Build(); });
    engine_.AddPhaseHook(engine::FramePhase::Physics, [this] { Queries(); });
    rayHits_.assign(kRays, nullptr);
    overlaps_.resize(kQueries);
    for (auto& list : overlaps_) list.reserve(1024);
    heard_.reserve(4096);
    engine_.Boot();
  }

  // Moves the motion on and runs a frame: its physics sees the state before the move.
  void Frame() {
    Remember();
    motion_.Advance();
    heard_.clear();
    engine_.RunFrame(1.0 / 60.0);
  }
  double physicsSeconds() const {
    return engine_.lastFrameStats().phaseSeconds[static_cast<int>(engine::FramePhase::Physics)];
  }
  // The frame's new contacts as circle pairs, and its queries' answers.
  PairList HeardPairs() const {
    PairList keys;
    for (const auto& [self, other] : heard_) keys.push_back(PairKey(IndexOf(self), IndexOf(other)));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());  // a pair of heads is heard by both
    return keys;
  }
  QueryAnswers answers() const {
    QueryAnswers a = EmptyAnswers();
    for (size_t i = 0; i < rayHits_.size(); ++i) a.rayHits[i] = rayHits_[i] ? IndexOf(rayHits_[i]) : -1;
    for (size_t q = 0; q < overlaps_.size(); ++q)
      for (const engine::Collider* c : overlaps_[q]) a.overlaps[q].push_back(IndexOf(c));
    return a;
  }
  size_t heard() const { return heard_.size(); }
  // Where the rays of the last frame started, and their directions.
  const std::vector<Vector2>& rayOrigins() const { return rayOrigins_; }
  const std::vector<Vector2>& rayDirections() const { return rayDirections_; }
  const std::vector<Vector2>& queryCentres() const { return queryCentres_; }

 private:
  struct SnakeMover : engine::Component {
    const ArenaMotion* motion = nullptr;
    size_t snake = 0;
    std::vector<engine::Transform*> segments;  // children of this snake's holder, alive as long as the scene
    void Update() override {
      const ArenaMotion::Snake& s = motion->snakes()[snake];
      transform().SetPosition(Vector3(s.head, 0));
      for (size_t k = 0; k < segments.size(); ++k)
        segments[k]->SetLocalPosition(Vector3(motion->Segment(s, static_cast<int>(k)), 0.0001f * static_cast<float>(k + 1)));
    }
  };

  // The scale keeps the radius exact: the template radius is a power of two.
  static engine::SphereCollider& Collider(engine::GameObject& o, float radius, float templateRadius) {
    o.transform().SetLocalScale(Vector3(radius / templateRadius));
    auto& c = o.AddComponent<engine::SphereCollider>();
    c.SetRadius(templateRadius);
    c.SetTrigger(true);
    return c;
  }

  void Build() {
    int index = 0;
    for (size_t i = 0; i < motion_.snakes().size(); ++i) {
      const ArenaMotion::Snake& s = motion_.snakes()[i];
      auto& head = engine::CreateGameObject("Bot-" + std::to_string(i + 1));
      head.SetLayer(engine::Layers::kSnake);
      head.transform().SetPosition(Vector3(s.head, 0));
      auto& headCollider = Collider(head, s.radius, kSegmentRadius);
      indexes_[&headCollider] = index++;
      auto& mover = head.AddComponent<SnakeMover>();
      mover.motion = &motion_;
      mover.snake = i;
      auto& ears = head.AddComponent<HeadContacts>();
      ears.heard = &heard_;
      ears.self = &headCollider;
      auto& holder = engine::CreateGameObject(head.name() + "-BodyPartsHolder");
      for (int k = 0; k < s.length; ++k) {
        auto& part = engine::CreateGameObject("Body-" + std::to_string(k), &holder.transform());
        part.SetLayer(engine::Layers::kSnake);
        part.transform().SetLocalPosition(Vector3(motion_.Segment(s, k), 0.0001f * static_cast<float>(k + 1)));
        indexes_[&Collider(part, s.radius, kSegmentRadius)] = index++;
        mover.segments.push_back(&part.transform());
      }
      heads_.push_back(&head.transform());
    }
    for (size_t i = 0; i < motion_.foods().size(); ++i) {
      auto& food = engine::CreateGameObject("Food-" + std::to_string(i));
      food.SetLayer(engine::Layers::kFood);
      food.transform().SetPosition(Vector3(motion_.foods()[i], 0));
      indexes_[&Collider(food, ArenaMotion::kFoodRadius, ArenaMotion::kFoodRadius)] = index++;
    }
  }

  // The heads' headings and the query centres as the physics phase will see them.
  void Remember() {
    rayDirections_.clear();
    for (const ArenaMotion::Snake& s : motion_.snakes()) rayDirections_.push_back(motion_.RayDirection(s));
    queryCentres_.clear();
    for (int q = 0; q < kQueries; ++q) queryCentres_.push_back(motion_.QueryCentre(q));
  }

  // Keeps what the queries found as they found it; answers() names the circles.
  void Queries() {
    if (rayDirections_.empty()) return;  // the frame of the start-up
    const uint32_t snakeMask = engine::Layers::GetMask({"Snake"});
    rayOrigins_.clear();
    for (size_t i = 0; i < heads_.size(); ++i) {
      // Just outside the head, as a bot's sensor looks ahead.
      Vector2 direction = rayDirections_[i];
      Vector2 origin = Vector2(heads_[i]->position()) + direction * (motion_.snakes()[i].radius * 1.01f);
      rayOrigins_.push_back(origin);
      engine::RaycastHit hit;
      bool found = engine::Physics::Raycast(Vector3(origin, 0), Vector3(direction, 0), hit, kRayLength, snakeMask);
      rayHits_[i] = found ? hit.collider.get() : nullptr;
    }
    for (int q = 0; q < kQueries; ++q)
      engine::Physics::OverlapSphereNonAlloc(Vector3(queryCentres_[static_cast<size_t>(q)], 0), kQueryRadius,
                                             overlaps_[static_cast<size_t>(q)], motion_.QueryMask(q));
  }

  int IndexOf(const engine::Collider* c) const {
    auto found = indexes_.find(c);
    return found == indexes_.end() ? -2 : found->second;
  }

  ArenaMotion& motion_;
  engine::Engine engine_;
  std::vector<engine::Transform*> heads_;
  std::unordered_map<const engine::Collider*, int> indexes_;
  std::vector<std::pair<const engine::Collider*, const engine::Collider*>> heard_;
  std::vector<const engine::Collider*> rayHits_;
  std::vector<std::vector<engine::Collider*>> overlaps_;
  std::vector<Vector2> rayDirections_, rayOrigins_, queryCentres_;
};

void BM_EnginePhysicsPhase(benchmark::State& state) {
  ArenaMotion motion(7);
  EngineArena arena(motion);
  for (int i = 0; i < 5; ++i) arena.Frame();
  uint64_t allocations = 0, frames = 0, heard = 0;
  std::vector<double> times;
  for (auto _ : state) {
    bench::AllocationWatch watch;
    arena.Frame();
    allocations += watch.count();
    times.push_back(arena.physicsSeconds());
    state.SetIterationTime(times.back());
    heard += arena.heard();
    ++frames;
  }
  ReportMedian(state, times);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["contacts_heard_per_frame"] = static_cast<double>(heard) / static_cast<double>(frames);
}
BENCHMARK(BM_EnginePhysicsPhase)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The engine's physics phase against the oracle: each frame's contacts heard by
// the heads, the rays from just ahead of them, and the sphere queries.
void BM_EnginePhaseSameAsTheOracle(benchmark::State& state) {
  ArenaMotion motion(7);
  EngineArena arena(motion);
  BruteForceOracle oracle(motion);  // the state the scene was built in, where the first contacts are heard
  arena.Frame();                    // start-up: everything overlapping is new
  int frames = 0, mismatches = 0, queryMismatches = 0;
  size_t began = 0;
  for (auto _ : state) {
    // The physics of the next frame sees the motion as it stands now.
    QueryAnswers fromOracle = EmptyAnswers();
    const PairList& oracleKeys = oracle.Frame(motion);
    arena.Frame();
    oracle.Queries(arena.rayOrigins(), arena.rayDirections(), arena.queryCentres(), fromOracle);
    QueryAnswers fromEngine = arena.answers();
    fromEngine.Normalise();
    fromOracle.Normalise();
    if (arena.HeardPairs() != oracleKeys) ++mismatches;
    if (!(fromEngine == fromOracle)) ++queryMismatches;
    began += oracleKeys.size();
    ++frames;
  }
  ReportAgreement(state, frames, mismatches, queryMismatches, began);
}
BENCHMARK(BM_EnginePhaseSameAsTheOracle)->Iterations(kOracleFrames)->Unit(benchmark::kMillisecond);

}  // namespace
