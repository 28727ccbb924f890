// Trigger contacts, queries and refused input of the planar physics.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/driven_mover.h"
#include "engine/physics/physics.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::LogLevel;
using engine::RaycastHit;
using engine::SphereCollider;
using engine::Vector2;
using engine::Vector3;
namespace planar = engine::planar;
namespace Layers = engine::Layers;
namespace Physics = engine::Physics;

// Builds small scenes of spheres and boxes, runs frames with Step, and compares the contacts heard
// and the query results with values worked out by hand. The fixture installs the physics and gives
// most of its objects a ContactLog, which writes into the fixture's list through this pointer.
// TakeContacts reads and empties that list, so a test can alternate steps and expectations. One
// test drives planar::PhysicsWorld directly and one checks the layer names, both without the
// engine fixture.
std::vector<std::string>* g_contacts = nullptr;

// Writes "receiver<other" for every contact its object hears of.
struct ContactLog : engine::Component {
  void OnTriggerEnter(Collider& other) override {
    g_contacts->push_back(gameObject().name() + "<" + other.gameObject().name());
  }
};

// On its first contact, does what a dying snake does: switches its own collider off
// and destroys its object.
struct DiesOnContact : engine::Component {
  // Switching the collider off takes effect at once, while the object itself lasts until the end
  // of the frame. The object must own a collider, as the result of GetComponent is used without a
  // test.
  void OnTriggerEnter(Collider&) override {
    gameObject().GetComponent<Collider>()->SetEnabled(false);
    engine::Destroy(gameObject());
  }
};

// Switches the other side's collider off, as eating a food does.
struct DisablesOther : engine::Component {
  void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

class PhysicsTest : public test::EngineTest {
 protected:
  // Contacts arrive during Step, so setting the pointer here is early enough for whatever a test
  // creates.
  PhysicsTest() {
    Physics::Install(engine());
    g_contacts = &contacts;
  }
  ~PhysicsTest() override { g_contacts = nullptr; }

  // Makes a trigger unless told otherwise, so two of these report an overlap by default.
  // ContactLog is attached here, ahead of any listener that a test adds to the returned object.
  GameObject& Sphere(const std::string& name, Vector3 position, float radius, int layer = Layers::kDefault,
                     bool trigger = true) {
    GameObject& o = engine::CreateGameObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    auto& c = o.AddComponent<SphereCollider>();
    c.SetRadius(radius);
    c.SetTrigger(trigger);
    o.AddComponent<ContactLog>();
    return o;
  }

  // A sphere on an object with no component that hears contacts.
  GameObject& DeafSphere(const std::string& name, Vector3 position, float radius) {
    GameObject& o = engine::CreateGameObject(name);
    o.transform().SetPosition(position);
    auto& c = o.AddComponent<SphereCollider>();
    c.SetRadius(radius);
    c.SetTrigger(true);
    return o;
  }

  // The size is the full width and height: a box of size 2 at x = 10 spans 9 to 11.
  GameObject& Box(const std::string& name, Vector3 position, Vector3 size, int layer = Layers::kDefault) {
    GameObject& o = engine::CreateGameObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    auto& c = o.AddComponent<BoxCollider>();
    c.SetSize(size);
    c.SetTrigger(true);
    o.AddComponent<ContactLog>();
    return o;
  }

  // Leaves the list empty, so the next call returns just the contacts heard after this one.
  std::vector<std::string> TakeContacts() { return std::exchange(contacts, {}); }

  std::vector<std::string> contacts;
};

using Contacts = std::vector<std::string>;

TEST_F(PhysicsTest, EachNewOverlapReachesBothSidesOnceInCreationOrder) {
  Sphere("A", {0, 0, 0}, 1);
  Sphere("B", {1.5f, 0, 0}, 1);
  Sphere("C", {-1.5f, 0, 0}, 1);
  Sphere("Far", {10, 0, 0}, 1);
  Step();
  // A is 1.5 from both B and C, less than the radii's sum of 2, while B and C are 3 apart. Pairs
  // come in order of creation, and within a pair the older side hears first.
  EXPECT_EQ(TakeContacts(), (Contacts{"A<B", "B<A", "A<C", "C<A"}));
  Step(3);
  EXPECT_TRUE(TakeContacts().empty());  // still touching: no new contact
}

TEST_F(PhysicsTest, ContactBeginsAgainAfterSeparationReenableOrGrowth) {
  GameObject& a = Sphere("A", {0, 0, 0}, 1);
  GameObject& b = Sphere("B", {3, 0, 0}, 1);
  Step();
  EXPECT_TRUE(TakeContacts().empty());

  // The centres are 3 apart. The radii added up to 2 before and now give 3.5, so growth alone
  // starts the contact.
  b.GetComponent<SphereCollider>()->SetRadius(2.5f);  // grown into A
  Step();
  EXPECT_EQ(TakeContacts(), (Contacts{"A<B", "B<A"}));

  b.transform().SetPosition({10, 0, 0});
  // One frame spent apart ends the overlap. Without this step the physics would not see the
  // separation, and the return would be no news.
  Step();
  b.transform().SetPosition({3, 0, 0});
  Step();
  EXPECT_EQ(TakeContacts(), (Contacts{"A<B", "B<A"}));

  a.GetComponent<Collider>()->SetEnabled(false);  // off and on between two frames
  a.GetComponent<Collider>()->SetEnabled(true);
  // Neither collider has moved, yet the contact is new, because switching one off ended the
  // overlap even though no frame ran in between.
  Step();
  EXPECT_EQ(TakeContacts(), (Contacts{"A<B", "B<A"}));

  a.SetActive(false);
  Step();
  a.SetActive(true);
  Step();
  EXPECT_EQ(TakeContacts(), (Contacts{"A<B", "B<A"}));
}

TEST_F(PhysicsTest, ColliderCreatedOnTopOfAnotherMeetsItInTheNextPhysicsPhase) {
  Sphere("Food", {0, 0, 0}, 0.5f);
  Step();
  Sphere("Head", {0.2f, 0, 0}, 0.5f);
  // Creating an overlapping collider reports nothing by itself; contacts are delivered when a
  // frame runs.
  EXPECT_TRUE(TakeContacts().empty());
  Step();
  EXPECT_EQ(TakeContacts(), (Contacts{"Food<Head", "Head<Food"}));
}

TEST_F(PhysicsTest, HeadOnMeetingReachesBothHeadsEvenWhenTheFirstDies) {
  GameObject& first = Sphere("Bot-1", {0, 0, 0}, 1);
  GameObject& second = Sphere("Bot-2", {1, 0, 0}, 1);
  first.AddComponent<DiesOnContact>();
  second.AddComponent<DiesOnContact>();
  // The plain references must not be used after Step destroys the objects. These turn false
  // instead, which is what the last two checks read.
  engine::ObjectRef firstRef = &first, secondRef = &second;
  Step();
  // Bot-1 has already switched its own collider off when Bot-2's turn comes. Bot-2 still hears of
  // it, because a side is skipped for the state of its own collider, not the other's.
  EXPECT_EQ(TakeContacts(), (Contacts{"Bot-1<Bot-2", "Bot-2<Bot-1"}));
  EXPECT_FALSE(firstRef);
  EXPECT_FALSE(secondRef);
}

TEST_F(PhysicsTest, SideWhoseColliderWentOffSinceThePairWasFoundIsSkipped) {
  struct DestroysOther : engine::Component {
    void OnTriggerEnter(Collider& other) override { engine::Destroy(other.gameObject()); }
  };
  Sphere("Eater", {0, 0, 0}, 1).AddComponent<DisablesOther>();
  Sphere("Food", {1, 0, 0}, 0.5f);
  // Placed 20 away so that the two scenes do not meet: the first switches the other collider off,
  // the second destroys the other object.
  Sphere("Killer", {20, 0, 0}, 1).AddComponent<DestroysOther>();
  Sphere("Victim", {21, 0, 0}, 0.5f);
  Step();
  // Food and Victim are the younger sides and would hear second. By then their colliders no longer
  // count, so neither has an entry.
  EXPECT_EQ(TakeContacts(), (Contacts{"Eater<Food", "Killer<Victim"}));
}

TEST_F(PhysicsTest, PairNeedsATriggerLayersThatMeetAndTwoObjects) {
  Physics::IgnoreLayerCollision(Layers::kFood, Layers::kDefault);
  // Asked with the layers swapped, to show that the setting holds both ways.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::kDefault, Layers::kFood));
  Sphere("Solid-1", {0, 0, 0}, 1, Layers::kDefault, false);
  Sphere("Solid-2", {0.5f, 0, 0}, 1, Layers::kDefault, false);
  Sphere("Food", {0, 0.5f, 0}, 1, Layers::kFood);
  GameObject& twice = Sphere("Twice", {30, 0, 0}, 1);
  twice.AddComponent<SphereCollider>().SetTrigger(true);  // a second collider on the same object
  Sphere("Trigger", {0, -0.5f, 0}, 1, Layers::kSnake);
  Step();
  // Solid-1 and Solid-2 have no trigger; Food ignores Default; Twice meets nothing of its own.
  EXPECT_EQ(TakeContacts(), (Contacts{"Solid-1<Trigger", "Trigger<Solid-1", "Solid-2<Trigger", "Trigger<Solid-2",
                                      "Food<Trigger", "Trigger<Food"}));
  // Nothing moves here. Lifting the ignore rule is enough to make the existing overlaps count as
  // new, while the pairs reported before stay silent.
  Physics::IgnoreLayerCollision(Layers::kFood, Layers::kDefault, false);
  Step();
  EXPECT_EQ(TakeContacts(), (Contacts{"Solid-1<Food", "Food<Solid-1", "Solid-2<Food", "Food<Solid-2"}));
}

// An object listens while one of its components overrides OnTriggerEnter, in its own
// class or in one it derives from, whether the override is public or not.
struct DerivedLog : ContactLog {};
// Naming &HiddenOverride::OnTriggerEnter from outside would be denied access, as the override is
// private, so the detection has to work without that.
struct HiddenOverride : engine::Component {
 private:
  void OnTriggerEnter(Collider&) override {}
};
struct UpdatesOnly : engine::Component {
  void Update() override {}
};
// Checked at compile time, so a break in the detection stops the build. The last two cover
// components that override something else or nothing relevant.
static_assert(engine::detail::OverridesTriggerEnter<ContactLog>());
static_assert(engine::detail::OverridesTriggerEnter<DerivedLog>());
static_assert(engine::detail::OverridesTriggerEnter<HiddenOverride>());
static_assert(!engine::detail::OverridesTriggerEnter<UpdatesOnly>());
static_assert(!engine::detail::OverridesTriggerEnter<SphereCollider>());

TEST_F(PhysicsTest, ObjectListensFromAddingAListeningComponentUntilItGoesAway) {
  GameObject& o = DeafSphere("Food-0", {0, 0, 0}, 1);
  o.AddComponent<UpdatesOnly>();
  EXPECT_FALSE(o.listensForTriggerContacts());
  auto& first = o.AddComponent<DerivedLog>();
  auto& second = o.AddComponent<HiddenOverride>();
  EXPECT_TRUE(o.listensForTriggerContacts());
  first.SetEnabled(false);  // disabled components are told of contacts too
  engine::Destroy(second);
  Step();
  // The destroyed second is gone by now, so the disabled first alone keeps the object listening.
  EXPECT_TRUE(o.listensForTriggerContacts());
  engine::Destroy(first);
  EXPECT_TRUE(o.listensForTriggerContacts());  // until the end of the frame
  Step();
  EXPECT_FALSE(o.listensForTriggerContacts());
}

TEST_F(PhysicsTest, PairsOfDeafObjectsGoUnreportedAndALateListenerHearsOnlyNewOverlaps) {
  DeafSphere("Body-0", {0, 0, 0}, 1);
  GameObject& body = DeafSphere("Body-1", {1.5f, 0, 0}, 1);
  // It is 1.5 from Body-0 and 3 from Body-1, with radii adding up to 2.
  Sphere("Bot-1", {-1.5f, 0, 0}, 1);  // overlaps Body-0 only
  Step();
  EXPECT_EQ(TakeContacts(), (Contacts{"Bot-1<Body-0"}));
  // The small circle sits midway between the two bodies. Bot-1 reaches only to x = -0.5, so it is
  // not counted.
  EXPECT_EQ(Physics::OverlapSphere({0.75f, 0, 0}, 0.1f).size(), 2u);  // queries see deaf colliders

  body.AddComponent<ContactLog>();  // listens now, still overlapping Body-0
  Step();
  EXPECT_TRUE(TakeContacts().empty());
  // Moving away for a frame and back again is what turns the old overlap into a new one. Only
  // Body-1 hears it, as Body-0 is still deaf.
  body.transform().SetPosition({5, 0, 0});
  Step();
  body.transform().SetPosition({1.5f, 0, 0});
  Step();
  EXPECT_EQ(TakeContacts(), (Contacts{"Body-1<Body-0"}));

  engine::Destroy(*body.GetComponent<ContactLog>());
  // The listener goes away at the end of this frame. The same trip away and back then finds two
  // deaf objects and reports nothing.
  Step();
  body.transform().SetPosition({5, 0, 0});
  Step();
  body.transform().SetPosition({1.5f, 0, 0});
  Step();
  EXPECT_TRUE(TakeContacts().empty());
}

TEST(PhysicsWorldTest, StepReportsOnlyPairsWithAListeningProxy) {
  planar::PhysicsWorld world;
  auto circle = [&](Vector2 c, bool listening, uint32_t group) {
    return world.Create({planar::Shape::Circle(c, 1), Layers::kDefault, true, group, group, listening});
  };
  const int32_t deafA = circle({0, 0}, false, 1);
  const int32_t deafB = circle({1, 0}, false, 2);
  const int32_t listener = circle({40, 0}, true, 3);
  // The two deaf circles overlap here, and the world remembers the pair although it does not
  // report it.
  EXPECT_TRUE(world.Step().empty());

  world.SetListening(deafB, true);  // overlapping already: nothing new
  EXPECT_TRUE(world.Step().empty());
  // At x = -1 the listener is 1 from deafA and overlaps it, but exactly 2 from deafB at x = 1,
  // which is touching and makes no pair. So one pair begins.
  world.SetShape(listener, planar::Shape::Circle({-1, 0}, 1));
  const std::vector<planar::ContactPair>& began = world.Step();
  ASSERT_EQ(began.size(), 1u);
  EXPECT_EQ(began[0].first, deafA);
  EXPECT_EQ(began[0].second, listener);

  world.SetShape(deafB, planar::Shape::Circle({10, 0}, 1));
  // Lets the world see the two circles apart; otherwise putting deafB back would continue the old
  // overlap.
  world.Step();
  world.SetShape(deafB, planar::Shape::Circle({1, 0}, 1));  // back onto deafA, listening now
  // The pair of deafB and deafA is now reported because one side listens. The listener still only
  // touches deafB, so it adds nothing.
  ASSERT_EQ(world.Step().size(), 1u);
}

TEST_F(PhysicsTest, SphereRadiusFollowsTheLargestAbsoluteWorldScale) {
  GameObject& holder = engine::CreateGameObject("Holder");
  holder.transform().SetLocalScale({1, -3, 2});
  GameObject& part = Sphere("Body-0", {0, 0, 0}, 0.5f);
  part.transform().SetParent(&holder.transform(), false);
  // The scales are 1, -3 and 2; the largest without its sign is 3, and 3 * 0.5 = 1.5.
  EXPECT_FLOAT_EQ(part.GetComponent<SphereCollider>()->worldRadius(), 1.5f);
  Step();
  // A radius of 0.5 reaches back to x = 1.4 from 1.9 and to x = 1.6 from 2.1, on either side of
  // the sphere's edge at 1.5.
  EXPECT_TRUE(Physics::CheckSphere({1.9f, 0, 0}, 0.5f));
  EXPECT_FALSE(Physics::CheckSphere({2.1f, 0, 0}, 0.5f));
}

TEST_F(PhysicsTest, TouchingIsNotOverlapping) {
  Sphere("Circle", {0, 0, 0}, 1);
  Sphere("Touching circle", {2, 0, 0}, 1);
  Box("Box", {0, 2, 0}, {2, 2, 2});  // its lower edge touches the circle's top
  Box("Touching box", {2, 2, 0}, {2, 2, 2});  // shares an edge with Box and touches the circles at a corner
  Step();
  EXPECT_TRUE(TakeContacts().empty());
  // The centres are 2 apart and the radii add up to exactly 2. An overlap needs the distance to be
  // smaller, so 1.01 below is enough.
  EXPECT_FALSE(Physics::CheckSphere({0, -2, 0}, 1));  // touches Circle from below
  EXPECT_TRUE(Physics::OverlapSphere({0, -2, 0}, 1).empty());
  EXPECT_TRUE(Physics::CheckSphere({0, -2, 0}, 1.01f));
}

TEST_F(PhysicsTest, RaycastEdgeCases) {
  Sphere("Inside", {0, 0, 0}, 2, Layers::kSnake);
  Sphere("Ahead", {5, 0, 0}, 1, Layers::kSnake);
  Sphere("Masked", {3, 0, 0}, 0.5f, Layers::kFood);
  // Lies on the upward ray from (0, -8, 0), where it would be hit at 3.5. The case expects 6, the
  // distance to the lower edge of Inside.
  Sphere("Disabled", {0, -4, 0}, 0.5f, Layers::kSnake).GetComponent<Collider>()->SetEnabled(false);
  // Its top is at y = 4, the height of the grazing ray, which touches the circle in a single
  // point.
  Sphere("Grazed", {-10, 3, 0}, 1, Layers::kSnake);
  Step();
  const uint32_t snake = Layers::GetMask({"Snake"});

  struct Case {
    const char* what;
    Vector3 origin, direction;
    float maxDistance;
    uint32_t mask;
    const char* expected;  // null: no hit
    float distance;
  };
  // Distances are from the origin to the near edge: Ahead spans x = 4 to 6 and gives 4, Masked
  // starts at 2.5, and Inside starts at -2, which is 3 from -5. The limit is inclusive, as 3 hits
  // and 2.9 does not. It is measured in world units, so a direction of length 7 changes nothing.
  const Case cases[] = {
      {"origin inside a collider skips it", {0, 0, 0}, {1, 0, 0}, Physics::kInfinity, snake, "Ahead", 4},
      {"all layers: the masked food is nearer", {0, 0, 0}, {1, 0, 0}, 100, Layers::kAllLayers, "Masked", 2.5f},
      {"a disabled collider under the ray", {0, -8, 0}, {0, 1, 0}, 100, snake, "Inside", 6},
      {"zero direction hits nothing", {-5, 0, 0}, {0, 0, 0}, 100, snake, nullptr, 0},
      {"direction along z only hits nothing", {-5, 0, 0}, {0, 0, 1}, 100, snake, nullptr, 0},
      {"too short", {-5, 0, 0}, {1, 0, 0}, 2.9f, snake, nullptr, 0},
      {"exactly long enough", {-5, 0, 0}, {1, 0, 0}, 3, snake, "Inside", 3},
      {"an unnormalised direction", {-5, 0, 0}, {7, 0, 0}, 3, snake, "Inside", 3},
      {"grazing is no hit", {-15, 4, 0}, {1, 0, 0}, 100, snake, nullptr, 0},
      {"pointing away", {-5, 0, 0}, {-1, 0, 0}, 100, snake, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    // Stops the test here if the hit names no collider, as the next line dereferences it.
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
  }
}

// Two identical boxes give an exact tie, which goes to the one created first.
TEST_F(PhysicsTest, RaycastReportsPointNormalAndTheOlderColliderOnATie) {
  Box("Wall", {10, 0, 0}, {2, 40, 1});
  Box("Same wall", {10, 0, 0}, {2, 40, 1});
  RaycastHit hit;
  // No Step has run, so a query must find colliders that were only just created. The near face is
  // at 10 - 1 = 9.
  ASSERT_TRUE(Physics::Raycast({0, 1, 0.5f}, {1, 0, 0}, hit));  // found before any frame ran
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
  EXPECT_FLOAT_EQ(hit.distance, 9);
  // The hit point keeps the depth of the ray's origin, although the search is planar.
  EXPECT_EQ(hit.point, Vector3(9, 1, 0.5f));
  EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));
  ASSERT_TRUE(Physics::Raycast({20, 1, 0}, {-1, 0, 0}, hit));
  // Coming from the other side, the ray meets the face at x = 11 after 20 - 11 = 9, and the normal
  // points back towards the origin of the ray.
  EXPECT_EQ(hit.normal, Vector3(1, 0, 0));
  EXPECT_FLOAT_EQ(hit.distance, 9);
}

TEST_F(PhysicsTest, OverlapSphereListsNearestCentreFirstThenOlder) {
  Sphere("Far", {3, 0, 0}, 1, Layers::kFood);
  Sphere("Near", {0, 1, 0}, 1, Layers::kFood);
  Sphere("Also near", {1, 0, 0}, 1, Layers::kFood);
  Sphere("Snake", {0, 0.5f, 0}, 1, Layers::kSnake);
  Box("Border", {0, -3, 0}, {10, 2, 1}, Layers::kFood);  // its centre is the farthest
  std::vector<Collider*> found;
  Physics::OverlapSphereNonAlloc({0, 0, 0}, 2.5f, found, Layers::GetMask({"Food"}));
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject().name());
  // Near and Also near are both 1 from the query centre, Far and Border both 3, so each tie is
  // settled by age. Border counts because its top edge at y = -2 lies within 2.5.
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Also near", "Far", "Border"}));
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f, Layers::GetMask({"Snake"})));
  EXPECT_FALSE(Physics::CheckSphere({20, 20, 0}, 2, Layers::kAllLayers));
}

// One query over two layers, split by the layers it reports, is the two queries, even
// for an object whose new layer the physics has not read yet.
TEST_F(PhysicsTest, OverlapSphereOverSeveralLayersTellsEachResultsLayer) {
  Sphere("Food far", {2, 0, 0}, 1, Layers::kFood);
  Sphere("Snake near", {0, 0.5f, 0}, 1, Layers::kSnake);
  Sphere("Food near", {0, 1, 0}, 1, Layers::kFood);
  GameObject& turning = Sphere("Snake to be food", {1, 0, 0}, 1, Layers::kSnake);
  Sphere("Default", {0, 0, 0}, 1);
  Step();
  turning.SetLayer(Layers::kFood);  // seen from the next physics phase on
  auto names = [](const std::vector<Collider*>& found, const std::vector<int>* layers, int only) {
    std::vector<std::string> out;
    for (size_t i = 0; i < found.size(); ++i)
      if (!layers || (*layers)[i] == only) out.push_back(found[i]->gameObject().name());
    return out;
  };
  for (int phase = 0; phase < 2; ++phase) {
    std::vector<Collider*> both, single;
    std::vector<int> layers{7, 7, 7};  // cleared by the query
    const int count = Physics::OverlapSphereNonAlloc({0, 0, 0}, 2.5f, both, layers,
                                                     Layers::MaskOf(Layers::kSnake) | Layers::MaskOf(Layers::kFood));
    ASSERT_EQ(layers.size(), both.size());
    EXPECT_EQ(count, 4);
    for (int layer : {Layers::kSnake, Layers::kFood}) {
      Physics::OverlapSphereNonAlloc({0, 0, 0}, 2.5f, single, Layers::MaskOf(layer));
      EXPECT_EQ(names(both, &layers, layer), names(single, nullptr, 0)) << "layer " << layer << ", phase " << phase;
    }
    Step();
  }
  std::vector<Collider*> found;
  std::vector<int> layers;
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, -1.0f, found, layers, Layers::kAllLayers), 0);
  EXPECT_TRUE(layers.empty());
}

TEST_F(PhysicsTest, DestroyedOrDisabledCollidersLeaveTheQueriesAtOnce) {
  GameObject& holder = engine::CreateGameObject("Bot-1-BodyPartsHolder");
  GameObject& part = Sphere("Body-0", {0, 0, 0}, 1);
  part.transform().SetParent(&holder.transform());
  GameObject& head = Sphere("Bot-1", {5, 0, 0}, 1);
  GameObject& food = Sphere("Food-0", {-5, 0, 0}, 1);
  Step();
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.5f));
  engine::Destroy(holder);  // takes the segment with it at the end of the frame
  engine::Destroy(*head.GetComponent<SphereCollider>());
  food.GetComponent<Collider>()->SetEnabled(false);
  // No frame has run since Destroy, and only the holder was marked. The query must still leave out
  // the segment below it.
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.5f));
  // The radius of 10 covers all three places, so this tests a destroyed ancestor, a destroyed
  // component and a disabled collider together.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 10).empty());
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit));
  Step();
  EXPECT_TRUE(TakeContacts().empty());
  // Food-0 itself still exists here; a disabled collider holds no place in the physics world
  // either.
  EXPECT_EQ(Physics::world()->proxyCount(), 0u);
}

TEST_F(PhysicsTest, ObjectLayerChangeIsSeenByTheNextPhysicsPhase) {
  GameObject& food = Sphere("Food-0", {0, 0, 0}, 1, Layers::kDefault);
  Step();
  const uint32_t foodMask = Layers::GetMask({"Food"});
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 1, foodMask));
  // The physics takes the new layer over when a frame runs, hence the Step before the next query.
  food.SetLayer(Layers::NameToLayer("Food"));
  Step();
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 1, foodMask));
  // A layer far out of range stays out of range: the collider keeps its last layer.
  for (int bad : {32, -1, 100000, -100000}) {
    // 32 and -1 lie just outside the 32 layers that a mask has bits for, and the large values are
    // far outside.
    food.SetLayer(bad);
    EXPECT_FALSE(Layers::IsValid(food.layer())) << bad;
    Step();
    // The object now reports an invalid layer, yet the collider still answers to the Food mask.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 1, foodMask)) << bad;
  }
}

// The physics reads a resting collider's pose only when something that places it has
// changed: each of these changes, made after frames at rest, must still reach it.
TEST_F(PhysicsTest, RestingColliderFollowsEveryChangeThatPlacesIt) {
  // Each case applies one change and gives the circle expected afterwards. The change is a plain
  // function pointer, so the lambdas capture nothing and are handed the three objects.
  struct Case {
    const char* change;
    void (*apply)(GameObject& holder, GameObject& part, GameObject& elsewhere);
    Vector3 centre;
    float radius;
  };
  // The part starts at x = 11 under a holder at x = 10, so its local position is (1, 0, 0).
  // Turning the holder by 90 moves it to (10, 1, 0), and doubling the holder's scale gives x = 10
  // + 2 = 12 and radius 2. Under the other parent it lands at -20 + 1 = -19.
  const Case cases[] = {
      {"own position", [](GameObject&, GameObject& p, GameObject&) { p.transform().SetLocalPosition({3, 0, 0}); },
       {13, 0, 0}, 1},
      {"holder moved", [](GameObject& h, GameObject&, GameObject&) { h.transform().SetPosition({10, 5, 0}); },
       {11, 5, 0}, 1},
      {"holder turned",
       [](GameObject& h, GameObject&, GameObject&) { h.transform().SetRotation(engine::RotationZ(90.0f)); },
       {10, 1, 0}, 1},
      {"holder scaled", [](GameObject& h, GameObject&, GameObject&) { h.transform().SetLocalScale(Vector3(2.0f)); },
       {12, 0, 0}, 2},
      {"own scale", [](GameObject&, GameObject& p, GameObject&) { p.transform().SetLocalScale(Vector3(3.0f)); },
       {11, 0, 0}, 3},
      {"moved to another parent",
       [](GameObject&, GameObject& p, GameObject& e) { p.transform().SetParent(&e.transform(), false); },
       {-19, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    GameObject& holder = engine::CreateGameObject("Holder");
    holder.transform().SetPosition({10, 0, 0});
    GameObject& elsewhere = engine::CreateGameObject("Elsewhere");
    elsewhere.transform().SetPosition({-20, 0, 0});
    GameObject& part = Sphere("Part", {11, 0, 0}, 1);
    part.transform().SetParent(&holder.transform());
    // Several quiet frames bring the collider to rest, so that the change has to wake it.
    for (int frame = 0; frame < 3; ++frame) Step();
    c.apply(holder, part, elsewhere);
    Step();
    // The probes sit 0.05 inside and outside this edge and pin down the radius as well as the
    // place. For the scaled holder the edge is 14, probed at 13.95 and 14.05.
    const Vector3 edge = c.centre + Vector3(c.radius, 0, 0);
    EXPECT_TRUE(Physics::CheckSphere(c.centre, 0.01f)) << c.change;
    EXPECT_TRUE(Physics::CheckSphere(edge - Vector3(0.05f, 0, 0), 0.01f)) << c.change;
    EXPECT_FALSE(Physics::CheckSphere(edge + Vector3(0.05f, 0, 0), 0.01f)) << c.change;
    engine::Destroy(holder);
    engine::Destroy(elsewhere);
    engine::Destroy(part);
    // Completes the destruction, so that this case's part cannot answer the probes of the next
    // one.
    Step();
  }
}

// A change of an object marks its colliders for the next physics phase; with several
// colliders on it, each one, and what is left when one goes.
TEST_F(PhysicsTest, EveryColliderOfAnObjectFollowsItAsCollidersComeAndGo) {
  GameObject& o = Sphere("Both", {0, 0, 0}, 1);
  auto& box = o.AddComponent<BoxCollider>();
  box.SetSize({0.5f, 0.5f, 1});
  box.SetTrigger(true);
  Step();
  o.transform().SetPosition({10, 0, 0});
  Step();
  EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.01f).size(), 2u);
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.01f));

  box.SetEnabled(false);
  Step();
  o.transform().SetPosition({20, 0, 0});
  Step();
  EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.01f).size(), 1u);
  EXPECT_FALSE(Physics::CheckSphere({10, 0, 0}, 0.01f));

  box.SetEnabled(true);
  o.GetComponent<SphereCollider>()->SetEnabled(false);
  Step();
  o.transform().SetPosition({30, 0, 0});
  Step();
  const std::vector<Collider*> left = Physics::OverlapSphere({30, 0, 0}, 0.01f);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], &box);
  EXPECT_FALSE(Physics::CheckSphere({20, 0, 0}, 0.01f));
}

// A driven collider's moves reach the physics without it reading the object, at the
// next physics phase as for any collider; any other change of the object, its
// parents or its collider, before or after the move in the same frame, must still
// reach it.
TEST_F(PhysicsTest, DrivenColliderTakesItsMovesAndStillSeesEveryOtherChange) {
  struct Case {
    const char* change;
    bool beforeMove;
    void (*apply)(GameObject& holder, GameObject& part, GameObject& elsewhere);
    Vector3 centre;
    float radius;  // 0: not in the physics any more
  };
  auto none = [](GameObject&, GameObject&, GameObject&) {};
  const Case cases[] = {
      {"only the move", false, none, {5, 0, 0}, 1},
      {"own scale", false, [](GameObject&, GameObject& p, GameObject&) { p.transform().SetLocalScale(Vector3(3.0f)); },
       {5, 0, 0}, 3},
      {"own scale before the move", true,
       [](GameObject&, GameObject& p, GameObject&) { p.transform().SetLocalScale(Vector3(3.0f)); }, {5, 0, 0}, 3},
      {"own position", false,
       [](GameObject&, GameObject& p, GameObject&) { p.transform().SetLocalPosition({7, 0, 0}); }, {7, 0, 0}, 1},
      {"holder moved", false, [](GameObject& h, GameObject&, GameObject&) { h.transform().SetPosition({10, 5, 0}); },
       {15, 5, 0}, 1},
      {"holder scaled", true, [](GameObject& h, GameObject&, GameObject&) { h.transform().SetLocalScale(Vector3(2.0f)); },
       {10, 0, 0}, 2},
      {"moved to another parent", false,
       [](GameObject&, GameObject& p, GameObject& e) { p.transform().SetParent(&e.transform(), false); },
       {-15, 0, 0}, 1},
      {"moved to another layer", false, [](GameObject&, GameObject& p, GameObject&) { p.SetLayer(Layers::kFood); },
       {5, 0, 0}, 0},
      {"destroyed", false, [](GameObject&, GameObject& p, GameObject&) { engine::Destroy(p); }, {5, 0, 0}, 0},
      {"collider switched off and on", false,
       [](GameObject&, GameObject& p, GameObject&) {
         p.GetComponent<Collider>()->SetEnabled(false);
         p.GetComponent<Collider>()->SetEnabled(true);
       },
       {5, 0, 0}, 1},
  };
  const uint32_t mask = Layers::MaskOf(Layers::kDefault);
  for (const Case& c : cases) {
    GameObject& holder = engine::CreateGameObject("Holder");
    GameObject& elsewhere = engine::CreateGameObject("Elsewhere");
    elsewhere.transform().SetPosition({-20, 0, 0});
    GameObject& part = Sphere("Part", {0, 0, 0}, 1);
    part.transform().SetParent(&holder.transform());
    Step();
    const Physics::DrivenCollider driven = Physics::Drive(*part.GetComponent<Collider>());
    for (int x = 1; x <= 3; ++x) {
      engine::DrivenMover().Move(driven, part.transform(), {static_cast<float>(x), 0, 0}, engine::RotationZ(10.0f * x));
      Step();
      EXPECT_TRUE(Physics::CheckSphere({x + 0.95f, 0, 0}, 0.01f, mask)) << c.change << " " << x;
      EXPECT_FALSE(Physics::CheckSphere({x + 1.05f, 0, 0}, 0.01f, mask)) << c.change << " " << x;
    }
    EXPECT_EQ(part.transform().localRotation(), engine::RotationZ(30.0f)) << c.change;
    if (c.beforeMove) c.apply(holder, part, elsewhere);
    engine::DrivenMover().Move(driven, part.transform(), {5, 0, 0}, engine::kIdentityRotation);
    // Until the next physics phase, queries see the collider where that phase left it.
    EXPECT_TRUE(Physics::CheckSphere({3.95f, 0, 0}, 0.01f, mask)) << c.change;
    if (!c.beforeMove) c.apply(holder, part, elsewhere);
    Step();
    if (c.radius == 0.0f) {
      EXPECT_FALSE(Physics::CheckSphere(c.centre, 0.01f, mask)) << c.change;
    } else {
      const Vector3 edge = c.centre + Vector3(c.radius, 0, 0);
      EXPECT_TRUE(Physics::CheckSphere(c.centre, 0.01f, mask)) << c.change;
      EXPECT_TRUE(Physics::CheckSphere(edge - Vector3(0.05f, 0, 0), 0.01f, mask)) << c.change;
      EXPECT_FALSE(Physics::CheckSphere(edge + Vector3(0.05f, 0, 0), 0.01f, mask)) << c.change;
    }
    engine::Destroy(holder);
    engine::Destroy(elsewhere);
    Step();
  }
}

TEST(LayersTest, NamedLayersAndMasks) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Snake"), 8);
  EXPECT_EQ(Layers::NameToLayer("Food"), Layers::kFood);
  // Names are case-sensitive, and an unknown name gives -1.
  EXPECT_EQ(Layers::NameToLayer("snake"), -1);
  EXPECT_EQ(Layers::LayerToName(8), "Snake");
  EXPECT_EQ(Layers::LayerToName(31), "");
  // Layer 8 is bit 8, and 1 << 8 = 256. In the next line the unknown name adds no bit.
  EXPECT_EQ(Layers::GetMask({"Snake"}), 256u);
  EXPECT_EQ(Layers::GetMask({"Default", "Food", "Nothing"}), 1u | (1u << Layers::kFood));
}

TEST_F(PhysicsTest, BadValuesAreRefusedWithALogLineAndChangeNothing) {
  GameObject& o = Sphere("Head", {0, 0, 0}, 1);
  auto& sphere = *o.GetComponent<SphereCollider>();
  auto& box = o.AddComponent<BoxCollider>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (float bad : {-0.5f, nan, inf, -inf}) {
    SCOPED_TRACE(bad);
    // Cleared in each round, so the count at the end belongs to one bad value.
    log().Clear();
    sphere.SetRadius(bad);
    box.SetSize({1, bad, 1});
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, bad));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, bad).empty());
    // The refused setters leave the earlier values in place instead of clamping the input.
    EXPECT_EQ(sphere.radius(), 1.0f);
    EXPECT_EQ(box.size(), Vector3(1.0f));
    // One line per refused call: SetRadius, SetSize, CheckSphere and OverlapSphere.
    EXPECT_EQ(log().Count(LogLevel::Error), 4);
  }
  // Negative values are missing here, as they are valid coordinates. The bad value is put into x,
  // y or z of different arguments, including the depth that the planar search does not need.
  for (float bad : {nan, inf, -inf}) {
    SCOPED_TRACE(bad);
    log().Clear();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({bad, 0, 0}, {1, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, bad, 0}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, bad, 0}, 1).empty());
    EXPECT_FALSE(Physics::CheckSphere({0, 0, bad}, 1));
    EXPECT_EQ(log().Count(LogLevel::Error), 4);
  }
  log().Clear();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit, -1));
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit, nan));
  Physics::IgnoreLayerCollision(0, 32);
  // One line each for the negative distance, the NaN distance and layer 32, which is one past the
  // last.
  EXPECT_EQ(log().Count(LogLevel::Error), 3);
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.5f));
}

TEST_F(PhysicsTest, NonFinitePositionKeepsTheColliderWhereItWas) {
  GameObject& o = Sphere("Bot-1", {0, 0, 0}, 1);
  Step();
  o.transform().SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  // Three frames with the same bad position show that the error is not logged again while the
  // position stays bad.
  Step(3);
  EXPECT_EQ(log().Count(LogLevel::Error), 1);  // once, not every frame
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.5f));
  // A finite position is taken up again without disabling or recreating the collider.
  o.transform().SetPosition({10, 0, 0});
  Step();
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.5f));
  EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.5f));

  // Enabled with a bad pose: it joins once the pose is good, and then meets what it overlaps.
  Sphere("Food-0", {20, 0, 0}, 1);
  GameObject& late = engine::CreateGameObject("Late");
  late.transform().SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
  late.AddComponent<SphereCollider>().SetTrigger(true);
  late.AddComponent<ContactLog>();
  Step();
  // The collider is enabled, but without a finite position it has not joined the physics.
  EXPECT_FALSE(late.GetComponent<Collider>()->inPhysics());
  // Drops what was logged so far, so that the last check sees only what the good position brings
  // about.
  TakeContacts();
  late.transform().SetPosition({20, 0, 0});
  Step();
  EXPECT_TRUE(late.GetComponent<Collider>()->inPhysics());
  // Late now lies exactly on Food-0. Food-0 is older and hears first.
  EXPECT_EQ(TakeContacts(), (Contacts{"Food-0<Late", "Late<Food-0"}));
}

}  // namespace
