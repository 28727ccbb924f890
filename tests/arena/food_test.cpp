// Food: eating, the flight, the return of normal food and the end of ghost food.

#include "arena/food_spawner.h"
#include "arena/object_pool.h"
#include "engine/core/game_object.h"
#include "tests/arena/arena_fixture.h"

namespace {

using engine::Vector3;

// Follows single foods from contact through flight and hiding to their return or removal, mostly
// by checking shortly before and shortly after each moment. Normal food comes back as the same
// object at a new place, unless recycling is switched off, while ghost food ends for good after
// its time and goes back to a pool. Food is eaten here by calling Absorb with a chosen eater, so
// no collision is needed. The spawner's own counts are compared with the tagged objects, as both
// must agree.
class FoodTest : public test::ArenaTest {
 protected:
  // The reference is tested first because the object may already be destroyed, and only a live one
  // can be asked whether it is active.
  bool Shown(const engine::ObjectRef& ref) const { return ref && ref->activeSelf(); }
};

TEST_F(FoodTest, InitialFoodIsLaidOutInsideTheArena) {
  LoadArena({.foods = 40});
  std::vector<engine::GameObject*> foods = engine::FindGameObjectsWithTag("Food");
  // The test stops here on a wrong count, since front and back may not be called on an empty list.
  ASSERT_EQ(foods.size(), 40u);
  EXPECT_EQ(foods.front()->name(), "Food-0");
  EXPECT_EQ(foods.back()->name(), "Food-39");
  for (engine::GameObject* food : foods) {
    Vector3 p = food->transform().position();
    EXPECT_TRUE(p.x >= -93 && p.x <= 93 && p.y >= -93 && p.y <= 93 && p.z == 0) << food->name();
  }
  EXPECT_EQ(arena::FoodSpawner::instance->GetFoodsInScene(), 40);
}

TEST_F(FoodTest, EatenFoodFliesInHidesAndComesBackAfterTwoAndAQuarterSeconds) {
  LoadArena();
  arena::FoodController& food = MakeFood(Vector3(4, 0, 0));
  engine::GameObject& eater = engine::CreateGameObject("Eater");
  eater.transform().SetPosition(Vector3(0, 0, 0));
  food.Absorb(eater);
  EXPECT_FALSE(food.IsEdible());
  EXPECT_TRUE(Shown(food.trail));
  Step(6);  // 0.1 s of a 0.4 s flight
  float x = food.transform().position().x;
  EXPECT_LT(x, 4.0f);
  EXPECT_GT(x, 0.0f);
  RunFor(0.2);
  EXPECT_FALSE(Shown(food.shape));  // hidden 0.25 s after the contact, on its way
  EXPECT_FALSE(food.IsEdible());
  // The total is now 2.2 s since the contact, just short of the return at 2.25 s; the next 0.1 s
  // passes it.
  RunFor(1.9);
  EXPECT_FALSE(food.IsEdible());
  RunFor(0.1);
  EXPECT_TRUE(food.IsEdible());
  EXPECT_TRUE(Shown(food.shape));
  EXPECT_EQ(food.startPosition, food.transform().position());
  EXPECT_FALSE(food.isMoving);
}

TEST_F(FoodTest, WithoutRecyclingEatenFoodGoesForGood) {
  LoadArena();
  // Set after the arena is loaded and before the food is eaten, so that it holds for this food.
  arena::GameController::canSpawnNewFoodFromPickedupFoods = false;
  arena::FoodController& food = MakeFood(Vector3(4, 0, 0));
  engine::ObjectRef ref = &food.gameObject();
  food.Absorb(*engine::FindWithTag("PlayerHead"));
  // Removal is due 0.25 s after the contact, so the food must still exist at 0.2 s and be gone at
  // 0.3 s.
  RunFor(0.2);
  EXPECT_TRUE(ref);
  RunFor(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(FoodTest, GhostFoodExpiresAfterTwelveSecondsOrAQuarterSecondAfterBeingEaten) {
  LoadArena();
  arena::FoodSpawner& spawner = *arena::FoodSpawner::instance;
  spawner.SpawnGhostFood(Vector3(10, 10, 0));
  spawner.SpawnGhostFood(Vector3(20, 10, 0));
  ASSERT_EQ(spawner.GetGhostFoodsInScene(), 2);
  std::vector<engine::GameObject*> ghosts = engine::FindGameObjectsWithTag("GhostFood");
  ASSERT_EQ(ghosts.size(), 2u);
  ghosts[1]->GetComponent<arena::FoodController>()->Absorb(*engine::FindWithTag("PlayerHead"));
  RunFor(0.3);
  EXPECT_EQ(CountTagged("GhostFood"), 1);
  EXPECT_EQ(spawner.GetGhostFoodsInScene(), 1);
  // The uneaten ghost is now 11.9 s old, and the next 0.2 s takes it past its 12 s.
  RunFor(11.6);
  EXPECT_EQ(CountTagged("GhostFood"), 1);
  RunFor(0.2);
  EXPECT_EQ(CountTagged("GhostFood"), 0);
  EXPECT_EQ(spawner.GetGhostFoodsInScene(), 0);
  RunFor(20);
  EXPECT_EQ(spawner.GetGhostFoodsInScene(), 0);  // never below zero, nothing comes back
}

TEST_F(FoodTest, GhostFoodIsBiggerPulsesFasterAndIsReusedFresh) {
  LoadArena();
  arena::FoodController& normal = MakeFood(Vector3(0, 0, 0));
  arena::FoodSpawner::instance->SpawnGhostFood(Vector3(5, 5, 0));
  auto* ghost = engine::FindWithTag("GhostFood")->GetComponent<arena::FoodController>();
  EXPECT_EQ(normal.currentMoveSpeed, 2.5f);
  EXPECT_EQ(ghost->currentMoveSpeed, 3.5f);
  // Both speeds vary within a range, but 2 to 4 and 6 to 8 do not overlap, so a ghost pulses
  // faster whatever was drawn.
  EXPECT_GE(normal.GetAnimSpeed(), 2.0f);
  EXPECT_LE(normal.GetAnimSpeed(), 4.0f);
  EXPECT_GE(ghost->GetAnimSpeed(), 6.0f);
  EXPECT_LE(ghost->GetAnimSpeed(), 8.0f);

  // Eaten and gone, then dropped again by a later death: the same object, resting.
  engine::ObjectRef first = &ghost->gameObject();
  ghost->Absorb(*engine::FindWithTag("PlayerHead"));
  RunFor(0.3);
  // The eaten ghost is waiting in the pool, so the next spawn has one object to take instead of
  // making a new one.
  EXPECT_EQ(arena::ObjectPool::instance->freeCount(), 1u);
  arena::FoodSpawner::instance->SpawnGhostFood(Vector3(-5, -5, 0));
  engine::GameObject* again = engine::FindWithTag("GhostFood");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(engine::ObjectRef(again), first);
  auto* reused = again->GetComponent<arena::FoodController>();
  // Being eaten left the food inedible and hidden, so both states have to be put back when the
  // object is reused.
  EXPECT_TRUE(reused->IsEdible());
  EXPECT_TRUE(reused->shape->activeSelf());
  EXPECT_EQ(reused->startPosition, Vector3(-5, -5, 0));
  // The reused ghost has to expire once more, 12 s after its second spawn.
  RunFor(12.1);
  EXPECT_EQ(CountTagged("GhostFood"), 0);
}

TEST_F(FoodTest, TheFlightStopsWhereItIsWhenTheEaterIsGone) {
  LoadArena();
  arena::FoodController& food = MakeFood(Vector3(8, 0, 0));
  engine::GameObject& eater = engine::CreateGameObject("Eater");
  food.Absorb(eater);
  Step(3);
  engine::Destroy(eater);
  // Destruction takes effect by the end of a frame, so the resting point is read only after this
  // step.
  Step();
  Vector3 stopped = food.transform().position();
  Step(5);
  EXPECT_EQ(food.transform().position(), stopped);
  // Nine frames, or 0.15 s, have already run since the contact, which makes 2.45 s in all and so
  // past the return at 2.25 s.
  RunFor(2.3);
  EXPECT_TRUE(food.IsEdible());  // the recycling went on as usual
}

}  // namespace
