// The physics against a brute-force oracle over many seeded random worlds: every
// contact delivered and every query answered must be what testing all colliders
// against each other says, while colliders move, grow, change layer and trigger, and
// are enabled, disabled, created and destroyed between frames. Some objects hear
// their contacts and some do not, and they start and stop hearing them as listening
// components are added, destroyed, enabled and disabled; a pair of two deaf objects
// is not reported, and an object that begins to listen while it overlaps another
// hears of no contact for it.

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/physics.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Ref;
using engine::SphereCollider;
using engine::Vector2;
using engine::Vector3;
namespace planar = engine::planar;
namespace Physics = engine::Physics;

// Plays 40 seeded worlds of 30 frames and compares the engine's answers with plain loops over the
// live colliders. From the second frame on, Mutate changes the world; then the transforms are
// synchronised, CheckQueries compares rays and overlaps, and ExpectedDeliveries predicts the
// contacts before Step lets the engine deliver them. The listeners record what they hear in
// delivered_ through g_delivered, and the two lists must agree in content and order. The set
// overlapping_ carries the last step's pairs into the next frame, which is how the prediction
// tells a new overlap from a lasting one.
struct Delivery {
  uint32_t receiverObject;
  uint64_t otherCollider;
  friend bool operator==(const Delivery&, const Delivery&) = default;
};

// Listeners are created by AddComponent without arguments, so they reach the fixture's list
// through this pointer. It is set only while a fixture exists, and a contact heard outside that
// time would dereference null.
std::vector<Delivery>* g_delivered = nullptr;

struct Listener : engine::Component {
  // Records the object rather than the component, so two listeners on one object leave two equal
  // entries. ExpectedDeliveries counts on this when it repeats an entry once per listener.
  void OnTriggerEnter(Collider& other) override {
    g_delivered->push_back({gameObject().id().index, other.creationOrder()});
  }
};

// Listens through the class it derives from.
struct DerivedListener : Listener {};

// A component that does not handle contacts: its object stays deaf.
struct Deaf : engine::Component {
  void Update() override {}
};

// Layers 3 and 8 are the pair whose collisions Mutate switches off and on. All values stay below
// 10 because CheckQueries draws its masks from ten bits.
constexpr int kLayers[] = {0, 3, 8, 9};

class PhysicsOracleTest : public test::EngineTest {
 protected:
  PhysicsOracleTest() { g_delivered = &delivered_; }
  ~PhysicsOracleTest() override { g_delivered = nullptr; }

  void RunWorld(uint32_t seed);

  // Chance and Pick draw from the same random_, so adding, removing or reordering a draw changes
  // the rest of that world.
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  bool Chance(float p) { return Uniform(0, 1) < p; }
  // Returns 0 to n - 1, so n must be at least 1.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  void AddObject();
  void AddCollider(GameObject& o);
  void AddListener(GameObject& o);
  void Mutate();
  // The components that hear the object's contacts now, in the order they hear them.
  static int ListenersOf(const GameObject& o);

  // Colliders the physics must count: enabled, active and not on their way out.
  std::vector<Collider*> LiveColliders() const;
  bool Meet(const Collider& a, const Collider& b) const;
  std::vector<Delivery> ExpectedDeliveries();
  void CheckQueries();

  std::mt19937 random_;
  // Entries stay after their object is destroyed. The reference then gives null, which is why the
  // loops over this list test for it.
  std::vector<engine::ObjectRef> objects_;
  std::vector<engine::ObjectRef> holders_;
  std::set<std::pair<uint64_t, uint64_t>> overlapping_;  // by creation order, as of the last step
  std::vector<Delivery> delivered_;
  // Mirrors the setting last given to Physics::IgnoreLayerCollision. RunWorld does not reset it,
  // because it does not reset the physics setting either and the two must stay equal from one
  // world to the next.
  bool ignoreThreeAndEight_ = false;
  // This and deafNewPairs_ add up over all worlds, so that the test can check at the end that
  // enough was exercised.
  int checks_ = 0;
  int deafNewPairs_ = 0;  // new overlaps that nobody hears of
};

// Destruction takes effect at the end of the frame, so a doomed collider can still be found on its
// object. The walk up the parents is needed because destroying an ancestor takes the collider with
// it, though neither the collider nor its own object is marked.
bool IsGoingAway(const Collider& c) {
  if (c.isPendingDestroy()) return true;
  for (const engine::Transform* t = &c.transform(); t; t = t->parent())
    if (t->gameObject().isPendingDestroy()) return true;
  return false;
}

std::vector<Collider*> PhysicsOracleTest::LiveColliders() const {
  std::vector<Collider*> live;
  for (const engine::ObjectRef& ref : objects_) {
    GameObject* o = ref.get();
    if (!o) continue;
    for (const auto& c : o->components())
      if (auto* collider = dynamic_cast<Collider*>(c.get());
          collider && collider->isActiveAndEnabled() && !IsGoingAway(*collider))
        live.push_back(collider);
  }
  // The oldest come first, and three results rest on this order: the pairs in ExpectedDeliveries,
  // the winner between equally distant ray hits, and the order of equally near overlaps.
  std::sort(live.begin(), live.end(),
            [](Collider* a, Collider* b) { return a->creationOrder() < b->creationOrder(); });
  return live;
}

bool PhysicsOracleTest::Meet(const Collider& a, const Collider& b) const {
  // Two colliders on one object do not meet, and at least one of the two has to be a trigger.
  if (&a.gameObject() == &b.gameObject() || (!a.isTrigger() && !b.isTrigger())) return false;
  // Takes the two layers in either order, as the ignore setting has no direction.
  auto pairIs = [&](int x, int y) { return (a.layer() == x && b.layer() == y) || (a.layer() == y && b.layer() == x); };
  if (ignoreThreeAndEight_ && pairIs(3, 8)) return false;
  return planar::Overlaps(a.worldShape(), b.worldShape());
}

void PhysicsOracleTest::AddCollider(GameObject& o) {
  Collider* c;
  if (Chance(0.75f)) {
    auto& sphere = o.AddComponent<SphereCollider>();
    // The range starts at 0, so tiny, nearly pointlike shapes are tested too.
    sphere.SetRadius(Uniform(0.0f, 2.5f));
    c = &sphere;
  } else {
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize({Uniform(0.0f, 6.0f), Uniform(0.0f, 6.0f), 1});
    c = &box;
  }
  // With 0.7 for a trigger, about 0.3 * 0.3 = 9% of new pairs are two solids, which must not be
  // reported.
  c->SetTrigger(Chance(0.7f));
}

void PhysicsOracleTest::AddListener(GameObject& o) {
  if (Chance(0.5f))
    o.AddComponent<Listener>();
  else
    o.AddComponent<DerivedListener>();
}

int PhysicsOracleTest::ListenersOf(const GameObject& o) {
  // Disabled listeners and those destroyed this frame still hear contacts.
  int count = 0;
  // The cast also matches DerivedListener, and each match adds 1 to the count.
  for (const auto& c : o.components()) count += dynamic_cast<const Listener*>(c.get()) != nullptr;
  return count;
}

void PhysicsOracleTest::AddObject() {
  GameObject& o = engine::CreateGameObject("Object");
  o.SetLayer(kLayers[Pick(4)]);
  if (!holders_.empty() && Chance(0.3f)) {
    GameObject* holder = holders_[static_cast<size_t>(Pick(static_cast<int>(holders_.size())))].get();
    // With false the object does not keep its world placement, so it takes on the holder's turn
    // and scale. The position set below is then relative to the holder.
    if (holder) o.transform().SetParent(&holder->transform(), false);
  }
  // The grid ends at 20, so a range of 27 places some objects outside it. The depth varies too,
  // although the oracle compares planar shapes.
  o.transform().SetLocalPosition({Uniform(-27, 27), Uniform(-27, 27), Uniform(-1, 1)});
  if (Chance(0.3f)) o.AddComponent<Deaf>();
  if (Chance(0.4f)) AddListener(o);
  AddCollider(o);
  // A second collider on the same object exercises the same-object rule in Meet, and lets one
  // object touch another through two pairs.
  if (Chance(0.1f)) AddCollider(o);
  objects_.push_back(&o);
}

void PhysicsOracleTest::Mutate() {
  for (const engine::ObjectRef& ref : holders_) {
    GameObject* h = ref.get();
    if (!h || !Chance(0.3f)) continue;
    h->transform().SetLocalPosition(h->transform().localPosition() + Vector3(Uniform(-1, 1), Uniform(-1, 1), 0));
    h->transform().SetLocalRotation(engine::RotationZ(Uniform(0, 360)));
    // The y scale may be negative or close to zero, which covers mirrored and flattened children.
    if (Chance(0.2f)) h->transform().SetLocalScale(Vector3(Uniform(0.5f, 2.0f), Uniform(-2.0f, 2.0f), 1));
    if (Chance(0.05f)) h->SetActive(!h->activeSelf());
  }
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (!o || o->isPendingDestroy()) continue;
    engine::Transform& t = o->transform();
    if (Chance(0.7f)) t.SetLocalPosition(t.localPosition() + Vector3(Uniform(-1.5f, 1.5f), Uniform(-1.5f, 1.5f), 0));
    if (Chance(0.03f)) t.SetLocalPosition({Uniform(-27, 27), Uniform(-27, 27), 0});
    if (Chance(0.03f)) t.SetLocalScale(Vector3(Uniform(-2.0f, 2.0f), Uniform(0.2f, 2.0f), 1));
    if (Chance(0.03f)) o->SetLayer(kLayers[Pick(4)]);
    if (Chance(0.03f)) o->SetActive(!o->activeSelf());
    // Objects begin and stop hearing their contacts while they overlap others.
    if (Chance(0.04f)) AddListener(*o);
    // The new listener is added before this loop, so the component list does not grow while it is
    // being walked.
    for (const auto& component : o->components()) {
      if (auto* listener = dynamic_cast<Listener*>(component.get()); listener && !listener->isPendingDestroy()) {
        // Destroy only marks the listener, so the next line can still toggle it. Such a listener
        // goes on counting in ListenersOf until the frame ends.
        if (Chance(0.04f)) engine::Destroy(*listener);
        if (Chance(0.04f)) listener->SetEnabled(!listener->enabled());
      }
      auto* c = dynamic_cast<Collider*>(component.get());
      if (!c || c->isPendingDestroy()) continue;
      if (Chance(0.05f)) c->SetEnabled(!c->enabled());
      if (Chance(0.03f)) c->SetTrigger(!c->isTrigger());
      if (Chance(0.05f)) {
        // At most one of these two casts succeeds, and the factor can shrink or grow the shape.
        if (auto* sphere = dynamic_cast<SphereCollider*>(c)) sphere->SetRadius(sphere->radius() * Uniform(0.5f, 1.8f));
        if (auto* box = dynamic_cast<BoxCollider*>(c)) box->SetSize(box->size() * Uniform(0.5f, 1.8f));
      }
      if (Chance(0.01f)) engine::Destroy(*c);
    }
    if (Chance(0.02f)) engine::Destroy(*o);
  }
  // Adds 0 to 2 objects after the loop, so newcomers are not mutated in the frame that creates
  // them.
  for (int n = Pick(3); n > 0; --n) AddObject();
  if (Chance(0.05f)) {
    ignoreThreeAndEight_ = !ignoreThreeAndEight_;
    // The physics setting and the oracle's flag must change together, or Meet would judge by a
    // different rule.
    Physics::IgnoreLayerCollision(3, 8, ignoreThreeAndEight_);
  }
}

// Call it exactly once per frame, after the mutations and before Step: it replaces overlapping_,
// so a second call would find no new pairs.
std::vector<Delivery> PhysicsOracleTest::ExpectedDeliveries() {
  std::vector<Collider*> live = LiveColliders();
  std::set<uint64_t> alive;
  for (Collider* c : live) alive.insert(c->creationOrder());
  std::set<std::pair<uint64_t, uint64_t>> now;
  std::vector<Delivery> expected;
  for (size_t i = 0; i < live.size(); ++i) {
    // Starting at i + 1 visits each pair once and, as live is sorted, with the older collider
    // first. Keys in overlapping_ therefore have one fixed order.
    for (size_t j = i + 1; j < live.size(); ++j) {
      if (!Meet(*live[i], *live[j])) continue;
      std::pair<uint64_t, uint64_t> key{live[i]->creationOrder(), live[j]->creationOrder()};
      // Recorded before the test for a lasting pair. If it came after, a lasting pair would drop
      // out of the set and be expected again as new one frame later.
      now.insert(key);
      if (overlapping_.count(key)) continue;
      // The deaf pair has already been put into now, so an object that starts listening later
      // hears nothing of this overlap.
      deafNewPairs_ += ListenersOf(live[i]->gameObject()) + ListenersOf(live[j]->gameObject()) == 0;
      // All listeners of the older side come first, then those of the younger. The final
      // comparison is between ordered lists, so this order is part of what is tested.
      for (int n = ListenersOf(live[i]->gameObject()); n > 0; --n)
        expected.push_back({live[i]->gameObject().id().index, live[j]->creationOrder()});
      for (int n = ListenersOf(live[j]->gameObject()); n > 0; --n)
        expected.push_back({live[j]->gameObject().id().index, live[i]->creationOrder()});
    }
  }
  // Replacing the whole set forgets pairs that separated or lost a collider, so they count as new
  // when they meet again.
  overlapping_ = std::move(now);
  return expected;
}

void PhysicsOracleTest::CheckQueries() {
  std::vector<Collider*> live = LiveColliders();
  for (int q = 0; q < 12; ++q) {
    uint32_t mask = Chance(0.3f) ? engine::Layers::kAllLayers : static_cast<uint32_t>(Pick(1 << 10));
    Vector3 point(Uniform(-30, 30), Uniform(-30, 30), 0);

    // Raycast
    Vector3 direction = Chance(0.1f) ? Vector3(0.0f) : Vector3(Uniform(-1, 1), Uniform(-1, 1), 0);
    // Short rays, as the sensors cast, search their whole box; longer ones walk.
    float maxDistance = Chance(0.3f) ? Physics::kInfinity : Chance(0.4f) ? Uniform(0, 6) : Uniform(0, 40);
    Collider* expectedHit = nullptr;
    float expectedDistance = 0;
    float length = glm::length(Vector2(direction));
    if (length > 1e-5f) {
      Vector2 unit = Vector2(direction) / length;
      for (Collider* c : live) {
        planar::RayResult r;
        if (!((mask >> c->layer()) & 1u) || !planar::RayCast(c->worldShape(), Vector2(point), unit, maxDistance, r))
          continue;
        if (!expectedHit || r.distance < expectedDistance) {
          expectedHit = c;
          expectedDistance = r.distance;
        }
      }
    }
    engine::RaycastHit hit;
    bool found = Physics::Raycast(point, direction, hit, maxDistance, mask);
    ASSERT_EQ(found, expectedHit != nullptr) << "ray check " << checks_;
    if (found) {
      ASSERT_EQ(hit.collider.get(), expectedHit) << "ray check " << checks_;
      ASSERT_EQ(hit.distance, expectedDistance);
    }

    // Overlap and check
    float radius = Uniform(0, 8);
    std::vector<std::pair<float, Collider*>> expected;
    planar::Shape query = planar::Shape::Circle(Vector2(point), radius);
    for (Collider* c : live)
      if (((mask >> c->layer()) & 1u) && planar::Overlaps(query, c->worldShape()))
        expected.push_back({planar::LengthSquared(c->worldShape().center - Vector2(point)), c});
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Collider*> expectedList;
    for (const auto& e : expected) expectedList.push_back(e.second);
    ASSERT_EQ(Physics::OverlapSphere(point, radius, mask), expectedList) << "overlap check " << checks_;
    ASSERT_EQ(Physics::CheckSphere(point, radius, mask), !expectedList.empty());
    ++checks_;
  }
}

// Needs a scene without objects from earlier worlds, which the cleanup at its end provides. The
// physics stays installed throughout.
void PhysicsOracleTest::RunWorld(uint32_t seed) {
  random_.seed(seed);
  objects_.clear();
  holders_.clear();
  overlapping_.clear();
  for (int i = 0; i < 4; ++i) {
    GameObject& h = engine::CreateGameObject("Holder");
    h.transform().SetLocalPosition({Uniform(-10, 10), Uniform(-10, 10), 0});
    holders_.push_back(&h);
  }
  int count = 30 + Pick(50);
  for (int i = 0; i < count; ++i) AddObject();
  for (int frame = 0; frame < 30; ++frame) {
    if (frame > 0) Mutate();
    // Step has not run since Mutate, so the moved transforms are brought into the physics here
    // before the queries look at them.
    Physics::SyncTransforms();
    CheckQueries();
    // A failed ASSERT in CheckQueries returns from that method only, so the failure has to be
    // looked for here. The test body does the same after RunWorld.
    if (HasFatalFailure()) return;
    std::vector<Delivery> expected = ExpectedDeliveries();
    delivered_.clear();
    Step();
    ASSERT_EQ(delivered_, expected) << "world " << seed << " frame " << frame;
  }
  for (const engine::ObjectRef& ref : objects_)
    if (GameObject* o = ref.get()) engine::Destroy(*o);
  for (const engine::ObjectRef& ref : holders_)
    if (GameObject* o = ref.get()) engine::Destroy(*o);
  // Runs the end of the frame, where the destroyed objects go away, so that the next world starts
  // empty.
  Step();
}

TEST_F(PhysicsOracleTest, ContactsAndQueriesMatchBruteForce) {
  // A small grid, so that colliders span many cells and often lie beyond it.
  Physics::Install(engine(), {.min = {-20, -20}, .max = {20, 20}, .cellSize = 2.5f});
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    RunWorld(seed);
    if (HasFatalFailure()) return;
  }
  // A full run makes 40 * 30 * 12 = 14400 checks. The bounds fail the test if the worlds stop
  // exercising the queries or the deaf pairs.
  EXPECT_GT(checks_, 10000);
  EXPECT_GT(deafNewPairs_, 100);
}

}  // namespace
