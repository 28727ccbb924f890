#pragma once
// Places the match's bots on a grid of 64 spawn locations, avoiding locations where
// a snake lies, brings in a replacement for every death in modes that respawn, and
// keeps the list of the bots alive.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/objects.h"

namespace arena {

class CollisionChecker;

class BotSpawner : public engine::Component {
 public:
  static engine::Ref<BotSpawner> instance;
  static int masterBotCounter;  // bots spawned in this match; numbers their names

  // Scene data; the templates outlive the scene.
  const engine::ObjectTemplate* collisionChecker = nullptr;
  std::vector<const engine::ObjectTemplate*> availableBotsPrefab;
  engine::ObjectRef spawnLocationsParent;
  static constexpr int edgeOffset = 15;

  std::vector<engine::Vector3> availableSpawnPoints;
  std::vector<engine::Ref<CollisionChecker>> availableSpawnLocations;
  std::vector<engine::ObjectRef> availableBotsInGame;

  void SpawnBotFromDeadSnake(int amount);
  void DeleteBot(const engine::GameObject& obj);
  int GetAvailableBotsCount() const { return static_cast<int>(availableBotsInGame.size()); }
  engine::Routine SpawnBotCo(int amount);
  void AddBot(engine::GameObject& obj);
  // One draw: a free location's point, or zero when the drawn location is occupied.
  engine::Vector3 GetFreeSpawnPoint() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CreateSpawnpoints();
  // A bot whose draw failed: it draws again at once, then once a frame until a
  // location is free, so that a full grid never holds up a frame.
  engine::Routine SpawnHandedOverBotCo();
  void SpawnAt(const engine::Vector3& point);
};

}  // namespace arena
