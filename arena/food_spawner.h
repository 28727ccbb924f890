#pragma once
// Lays out the match's food and drops ghost food where dead snakes lay.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/objects.h"

namespace arena {

class FoodSpawner : public engine::Component {
 public:
  static engine::Ref<FoodSpawner> instance;
  static int defaultAmountOfFoods;
  static int maximumFoods;

  // Scene data: the food template is the first entry; the templates outlive the scene.
  std::vector<const engine::ObjectTemplate*> availableFoods;
  engine::ObjectRef foodsParent;

  void SpawnInitialFoods();
  void SpawnGhostFood(const engine::Vector3& spawnPosition);
  void UpdateGhostFoodsInScene(int amount);
  void UpdateFoodsInScene(int amount);
  int GetFoodsInScene() const { return availableFoodsInScene_; }
  int GetGhostFoodsInScene() const { return availableGhostFoodsInScene_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Transform* Parent() const;

  int availableFoodsInScene_ = 0;
  int availableGhostFoodsInScene_ = 0;
};

}  // namespace arena
