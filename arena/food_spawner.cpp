/*
 * Fills the floor with normal food at the start of the scene and drops ghost food on request, both
 * from the first template in the list. Normal foods are instantiated, while ghost foods come from
 * the pool. Each is tagged first and then initialised, since the controller reads its kind from
 * the tag.
 */
#include "arena/food_spawner.h"

#include <algorithm>
#include <string>

#include "arena/food_controller.h"
#include "arena/game_controller.h"
#include "arena/object_pool.h"
#include "engine/core/game_object.h"

namespace arena {

engine::Ref<FoodSpawner> FoodSpawner::instance;
int FoodSpawner::defaultAmountOfFoods = 600;
int FoodSpawner::maximumFoods = 600;

void FoodSpawner::Awake() {
  instance = this;
  // Must be zero before Start, which numbers the foods by this counter.
  availableFoodsInScene_ = 0;
  availableGhostFoodsInScene_ = 0;
}

void FoodSpawner::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void FoodSpawner::Start() { SpawnInitialFoods(); }

engine::Transform* FoodSpawner::Parent() const {
  engine::GameObject* parent = foodsParent.get();
  return parent ? &parent->transform() : nullptr;
}

void FoodSpawner::SpawnInitialFoods() {
  // Without a usable first template no food appears, and no error is raised.
  if (availableFoods.empty() || !availableFoods.front()) return;
  for (int i = 0; i < maximumFoods; ++i) {
    engine::GameObject& food = engine::Instantiate(*availableFoods.front(), GameController::GetRandomPositionInMap(),
                                                   engine::kIdentityRotation);
    // Uses the count before this food is added, so 600 foods are named Food-0 to Food-599.
    food.SetName("Food-" + std::to_string(availableFoodsInScene_));
    food.SetTag("Food");
    if (auto* controller = food.GetComponent<FoodController>()) controller->InitObjectBasedOnType();
    if (engine::Transform* parent = Parent()) food.transform().SetParent(parent, true);
    UpdateFoodsInScene(1);
  }
}

void FoodSpawner::SpawnGhostFood(const engine::Vector3& spawnPosition) {
  if (availableFoods.empty() || !availableFoods.front()) return;
  engine::GameObject& food =
      ObjectPool::Take(*availableFoods.front(), spawnPosition, engine::kIdentityRotation, Parent());
  food.SetName("GhostFood-" + std::to_string(availableFoodsInScene_));
  food.SetTag("GhostFood");
  // Enabling may have set the food up under another tag, so the kind, speed, radius and expiry are
  // set again here.
  if (auto* controller = food.GetComponent<FoodController>()) controller->InitObjectBasedOnType();
  UpdateGhostFoodsInScene(1);
}

void FoodSpawner::UpdateGhostFoodsInScene(int amount) {
  // Held at zero, so a surplus decrement cannot make the count negative.
  availableGhostFoodsInScene_ = std::max(0, availableGhostFoodsInScene_ + amount);
}

void FoodSpawner::UpdateFoodsInScene(int amount) { availableFoodsInScene_ = std::max(0, availableFoodsInScene_ + amount); }

}  // namespace arena
