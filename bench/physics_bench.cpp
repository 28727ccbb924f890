// Contacts at the size of a full arena: 81 heads and 10,000 body segments moving
// every frame, 1,000 resting foods, 81 sensor rays of 6.5 units and 20 sphere
// queries of radius 5 per frame. As in the game, only the heads listen for contacts:
// segments and foods carry no component that handles them, so only pairs with a
// head are wanted. The same circles, in the same run, go through:
//   - the grid of engine/physics (its world alone, and the physics phase of an
//     engine whose scene objects carry collider components),
//   - Box2D 2.4's dynamic-tree broad phase, with a contact list kept the way its
//     contact manager keeps one (pairs found by the broad phase and let through by
//     the contact filter, here: one side listens; tested exactly each step, dropped
//     once their fat boxes part),
//   - a brute-force oracle that tests every pair with a listening side.
// BM_SameContactsAsTheOracle checks that all three find the same new contacts and
// the queries the same colliders. Times are of the physics work only (manual time).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/physics/physics.h"

#if SNAKE_HAVE_BOX2D
#include <box2d/b2_broad_phase.h>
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
constexpr int kFramesPerSegment = 7;  // the lag of a segment behind the one ahead, about 0.93 units at speed 8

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
  uint32_t QueryMask(int query) const {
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
    hits_.reserve(kRays);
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
  std::vector<planar::RayHit> hits_;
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
    int ray = 0;
    for (const ArenaMotion::Snake& s : motion.snakes()) {
      int best = -1;
      float bestDistance = 0;
      for (size_t i = 0; i < circles_.size(); ++i) {
        planar::RayResult r;
        if (circles_[i].layer != engine::Layers::kSnake ||
            !planar::RayCast(planar::Shape::Circle(circles_[i].c, circles_[i].r), s.head, motion.RayDirection(s),
                             kRayLength, r))
          continue;
        if (best < 0 || r.distance < bestDistance) {
          best = static_cast<int>(i);
          bestDistance = r.distance;
        }
      }
      answers.rayHits[static_cast<size_t>(ray++)] = best;
    }
    for (int q = 0; q < kQueries; ++q) {
      auto& out = answers.overlaps[static_cast<size_t>(q)];
      out.clear();
      for (size_t i = 0; i < circles_.size(); ++i)
        if ((motion.QueryMask(q) >> circles_[i].layer & 1u) &&
            planar::CircleCircle(circles_[i].c, circles_[i].r, motion.QueryCentre(q), kQueryRadius))
          out.push_back(static_cast<int>(i));
    }
  }

  std::vector<Circle> circles_;
  PairList previous_, now_, began_;
};

// --- Box2D's broad phase ----------------------------------------------------------------

#if SNAKE_HAVE_BOX2D
class Box2DContacts {
 public:
  explicit Box2DContacts(const ArenaMotion& motion) {
    motion.ForEachCircle([&](int index, Vector2 c, float r, int layer) {
      circles_.push_back({c, r, layer, motion.Listens(index)});
      proxies_.push_back(broadPhase_.CreateProxy(Box(c, r), reinterpret_cast<void*>(static_cast<intptr_t>(index))));
    });
    partners_.resize(circles_.size());
    Frame(motion);
  }

  const std::vector<std::pair<int, int>>& Frame(const ArenaMotion& motion, QueryAnswers* answers = nullptr) {
    motion.ForEachCircle([&](int index, Vector2 c, float r, int) {
      if (index >= ArenaMotion::kMoving) return;
      Circle& circle = circles_[static_cast<size_t>(index)];
      b2Vec2 displacement(c.x - circle.c.x, c.y - circle.c.y);
      circle.c = c;
      circle.r = r;
      broadPhase_.MoveProxy(proxies_[static_cast<size_t>(index)], Box(c, r), displacement);
    });
    broadPhase_.UpdatePairs(this);
    Collide();
    Queries(motion, answers);
    return began_;
  }

  // Called by UpdatePairs for each pair of fat boxes that overlap; what the contact
  // filter lets through becomes a contact.
  void AddPair(void* userA, void* userB) {
    int a = static_cast<int>(reinterpret_cast<intptr_t>(userA));
    int b = static_cast<int>(reinterpret_cast<intptr_t>(userB));
    if (a == b || !(circles_[static_cast<size_t>(a)].listens || circles_[static_cast<size_t>(b)].listens)) return;
    auto& list = partners_[static_cast<size_t>(a)];
    if (std::find(list.begin(), list.end(), b) != list.end()) return;  // the contact exists already
    list.push_back(b);
    partners_[static_cast<size_t>(b)].push_back(a);
    contacts_.push_back({a, b, false});
  }
  bool QueryCallback(int32 proxy) {
    int i = static_cast<int>(reinterpret_cast<intptr_t>(broadPhase_.GetUserData(proxy)));
    const Circle& c = circles_[static_cast<size_t>(i)];
    if ((queryMask_ >> c.layer & 1u) && planar::CircleCircle(c.c, c.r, queryCentre_, kQueryRadius))
      overlap_.push_back(i);
    return true;
  }
  float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
    int i = static_cast<int>(reinterpret_cast<intptr_t>(broadPhase_.GetUserData(proxy)));
    const Circle& c = circles_[static_cast<size_t>(i)];
    planar::RayResult r;
    if (c.layer != engine::Layers::kSnake ||
        !planar::RayCast(planar::Shape::Circle(c.c, c.r), rayOrigin_, rayDirection_, kRayLength, r))
      return input.maxFraction;
    float fraction = r.distance / kRayLength;
    if (rayHit_ < 0 || fraction < rayFraction_ || (fraction == rayFraction_ && i < rayHit_)) {
      rayHit_ = i;
      rayFraction_ = fraction;
    }
    return rayFraction_;  // clip the ray to the nearest hit so far
  }

  size_t pairs() const { return contacts_.size(); }

 private:
  struct Circle {
    Vector2 c;
    float r;
    int layer;
    bool listens;
  };
  struct Contact {
    int a, b;
    bool touching;
  };

  static b2AABB Box(Vector2 c, float r) {
    b2AABB box;
    box.lowerBound.Set(c.x - r, c.y - r);
    box.upperBound.Set(c.x + r, c.y + r);
    return box;
  }

  // As the contact manager's Collide: drop contacts whose fat boxes parted, test the rest.
  void Collide() {
    began_.clear();
    size_t kept = 0;
    for (Contact& contact : contacts_) {
      const size_t a = static_cast<size_t>(contact.a), b = static_cast<size_t>(contact.b);
      if (!broadPhase_.TestOverlap(proxies_[a], proxies_[b])) {
        std::erase(partners_[a], contact.b);
        std::erase(partners_[b], contact.a);
        continue;
      }
      bool touching = planar::CircleCircle(circles_[a].c, circles_[a].r, circles_[b].c, circles_[b].r);
      if (touching && !contact.touching) began_.push_back({std::min(contact.a, contact.b), std::max(contact.a, contact.b)});
      contact.touching = touching;
      contacts_[kept++] = contact;
    }
    contacts_.resize(kept);
  }

  void Queries(const ArenaMotion& motion, QueryAnswers* answers) {
    int ray = 0;
    for (const ArenaMotion::Snake& s : motion.snakes()) {
      rayOrigin_ = s.head;
      rayDirection_ = motion.RayDirection(s);
      rayHit_ = -1;
      b2RayCastInput input;
      input.p1.Set(s.head.x, s.head.y);
      Vector2 end = s.head + rayDirection_ * kRayLength;
      input.p2.Set(end.x, end.y);
      input.maxFraction = 1.0f;
      broadPhase_.RayCast(this, input);
      if (answers) answers->rayHits[static_cast<size_t>(ray)] = rayHit_;
      ++ray;
    }
    for (int q = 0; q < kQueries; ++q) {
      queryCentre_ = motion.QueryCentre(q);
      queryMask_ = motion.QueryMask(q);
      overlap_.clear();
      broadPhase_.Query(this, Box(queryCentre_, kQueryRadius));
      if (answers) answers->overlaps[static_cast<size_t>(q)] = overlap_;
    }
  }

  b2BroadPhase broadPhase_;
  std::vector<Circle> circles_;
  std::vector<int32> proxies_;
  std::vector<std::vector<int>> partners_;
  std::vector<Contact> contacts_;
  std::vector<std::pair<int, int>> began_;
  std::vector<int> overlap_;
  Vector2 rayOrigin_{0.0f}, rayDirection_{0.0f}, queryCentre_{0.0f};
  uint32_t queryMask_ = 0;
  int rayHit_ = -1;
  float rayFraction_ = 0;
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
  state.counters["frames"] = frames;
  state.counters["contact_mismatches"] = mismatches;
  state.counters["query_mismatches"] = queryMismatches;
  state.counters["new_contacts_per_frame"] = static_cast<double>(began) / frames;
  if (mismatches || queryMismatches) state.SkipWithError("the contacts or queries differ from the oracle");
}
BENCHMARK(BM_SameContactsAsTheOracle)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_GridContacts(benchmark::State& state) {
  ArenaMotion motion(7);
  GridContacts grid(motion);
  for (int i = 0; i < 5; ++i) {  // warm: every buffer at its size
    motion.Advance();
    grid.Frame(motion);
  }
  uint64_t allocations = 0, frames = 0;
  size_t began = 0;
  for (auto _ : state) {
    motion.Advance();
    auto start = Clock::now();
    bench::AllocationWatch watch;
    began += grid.Frame(motion).size();
    allocations += watch.count();
    state.SetIterationTime(Seconds(start));
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["new_contacts_per_frame"] = static_cast<double>(began) / static_cast<double>(frames);
  state.counters["largest_cell"] = static_cast<double>(grid.world().grid().largestCell());
}
BENCHMARK(BM_GridContacts)->UseManualTime()->Unit(benchmark::kMicrosecond);

#if SNAKE_HAVE_BOX2D
void BM_Box2DBroadPhaseContacts(benchmark::State& state) {
  ArenaMotion motion(7);
  Box2DContacts box2d(motion);
  for (int i = 0; i < 5; ++i) {
    motion.Advance();
    box2d.Frame(motion);
  }
  for (auto _ : state) {
    motion.Advance();
    auto start = Clock::now();
    benchmark::DoNotOptimize(box2d.Frame(motion).size());
    state.SetIterationTime(Seconds(start));
  }
  state.counters["contact_list"] = static_cast<double>(box2d.pairs());
}
BENCHMARK(BM_Box2DBroadPhaseContacts)->UseManualTime()->Unit(benchmark::kMicrosecond);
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
// the root (neither with a component that hears contacts); the rays and queries
// run in the physics phase right after the contacts. Timed: the physics phase.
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

struct HeadContacts : engine::Component {
  uint64_t* heard = nullptr;
  void OnTriggerEnter(engine::Collider&) override { ++*heard; }
};

void BM_EnginePhysicsPhase(benchmark::State& state) {
  engine::Log::SetEchoToStandardError(false);
  ArenaMotion motion(7);
  engine::Engine engine;
  engine::Physics::Install(engine);
  std::vector<engine::Transform*> heads;
  uint64_t heard = 0;
  engine.scenes().Register("Arena", 0, [&] {
    for (size_t i = 0; i < motion.snakes().size(); ++i) {
      const ArenaMotion::Snake& s = motion.snakes()[i];
      auto& head = engine::CreateGameObject("Bot-" + std::to_string(i + 1));
      head.SetLayer(engine::Layers::kSnake);
      head.transform().SetPosition(Vector3(s.head, 0));
      auto& headCollider = head.AddComponent<engine::SphereCollider>();
      headCollider.SetTrigger(true);
      head.transform().SetLocalScale(Vector3(s.radius / kSegmentRadius));
      headCollider.SetRadius(kSegmentRadius);
      auto& mover = head.AddComponent<SnakeMover>();
      mover.motion = &motion;
      mover.snake = i;
      head.AddComponent<HeadContacts>().heard = &heard;
      auto& holder = engine::CreateGameObject(head.name() + "-BodyPartsHolder");
      for (int k = 0; k < s.length; ++k) {
        auto& part = engine::CreateGameObject("Body-" + std::to_string(k), &holder.transform());
        part.SetLayer(engine::Layers::kSnake);
        part.transform().SetLocalPosition(Vector3(motion.Segment(s, k), 0.0001f * static_cast<float>(k + 1)));
        part.transform().SetLocalScale(Vector3(s.radius / kSegmentRadius));
        auto& partCollider = part.AddComponent<engine::SphereCollider>();
        partCollider.SetRadius(kSegmentRadius);
        partCollider.SetTrigger(true);
        mover.segments.push_back(&part.transform());
      }
      heads.push_back(&head.transform());
    }
    for (size_t i = 0; i < motion.foods().size(); ++i) {
      auto& food = engine::CreateGameObject("Food-" + std::to_string(i));
      food.SetLayer(engine::Layers::kFood);
      food.transform().SetPosition(Vector3(motion.foods()[i], 0));
      auto& c = food.AddComponent<engine::SphereCollider>();
      c.SetRadius(ArenaMotion::kFoodRadius);
      c.SetTrigger(true);
    }
  });
  std::vector<engine::Collider*> overlap;
  overlap.reserve(1024);
  int rayHits = 0;
  engine.AddPhaseHook(engine::FramePhase::Physics, [&] {
    const uint32_t snakeMask = engine::Layers::GetMask({"Snake"});
    for (size_t i = 0; i < heads.size(); ++i) {
      engine::RaycastHit hit;
      Vector3 origin = heads[i]->position() + Vector3(motion.RayDirection(motion.snakes()[i]) * (motion.snakes()[i].radius * 1.01f), 0);
      if (engine::Physics::Raycast(origin, Vector3(motion.RayDirection(motion.snakes()[i]), 0), hit, kRayLength, snakeMask))
        ++rayHits;
    }
    for (int q = 0; q < kQueries; ++q)
      engine::Physics::OverlapSphereNonAlloc(Vector3(motion.QueryCentre(q), 0), kQueryRadius, overlap, motion.QueryMask(q));
  });
  engine.Boot();
  for (int i = 0; i < 5; ++i) {
    motion.Advance();
    engine.RunFrame(1.0 / 60.0);
  }
  uint64_t allocations = 0, frames = 0;
  heard = 0;
  for (auto _ : state) {
    motion.Advance();
    bench::AllocationWatch watch;
    engine.RunFrame(1.0 / 60.0);
    allocations += watch.count();
    state.SetIterationTime(engine.lastFrameStats().phaseSeconds[static_cast<int>(engine::FramePhase::Physics)]);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["contacts_heard_per_frame"] = static_cast<double>(heard) / static_cast<double>(frames);
  state.counters["ray_hits_per_frame"] = static_cast<double>(rayHits) / static_cast<double>(frames + 5);
}
BENCHMARK(BM_EnginePhysicsPhase)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
