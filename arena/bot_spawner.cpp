/*
 * Lays out a grid of spawn points and fills the arena with bots from there. Points and their
 * checkers sit in two lists that share an index, so both must grow together. A zero vector from
 * GetFreeSpawnPoint means that no place was found. Bots that get a place are made by SpawnBotCo,
 * the others by a waiting routine each.
 */
#include "arena/bot_spawner.h"

#include <algorithm>
#include <string>

#include "arena/collision_checker.h"
#include "arena/fb_particle_manager.h"
#include "arena/game_controller.h"
#include "arena/spawn_grid.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace arena {

engine::Ref<BotSpawner> BotSpawner::instance;
int BotSpawner::masterBotCounter = 0;

void BotSpawner::Awake() {
  instance = this;
  availableBotsInGame.clear();
  availableBotsInGame.reserve(128);
  masterBotCounter = 0;
  CreateSpawnpoints();
}

void BotSpawner::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void BotSpawner::CreateSpawnpoints() {
  engine::GameObject* parent = spawnLocationsParent.get();
  for (int row = 0; row < kSpawnGridSize; ++row) {
    for (int column = 0; column < kSpawnGridSize; ++column) {
      engine::Vector3 point =
          SpawnGridPoint(row, column, GameController::minimumFieldX, GameController::minimumFieldY);
      availableSpawnPoints.push_back(point);
      if (!collisionChecker) {
        // An empty entry keeps the two lists aligned; GetFreeSpawnPoint treats it as occupied.
        availableSpawnLocations.emplace_back();
        continue;
      }
      engine::GameObject& location = engine::Instantiate(*collisionChecker, point, engine::kIdentityRotation);
      location.SetName(SpawnLocationName(row, column));
      if (parent) location.transform().SetParent(&parent->transform(), true);
      availableSpawnLocations.emplace_back(location.GetComponent<CollisionChecker>());
    }
  }
}

void BotSpawner::Start() { StartCoroutine(SpawnBotCo(GameController::initialSnakeCount)); }

void BotSpawner::SpawnBotFromDeadSnake(int amount) { StartCoroutine(SpawnBotCo(amount)); }

// Only takes the bot off the list, without destroying it; an object that is not listed is ignored.
void BotSpawner::DeleteBot(const engine::GameObject& obj) {
  auto it = std::find(availableBotsInGame.begin(), availableBotsInGame.end(), obj.ref());
  if (it != availableBotsInGame.end()) availableBotsInGame.erase(it);
}

void BotSpawner::AddBot(engine::GameObject& obj) { availableBotsInGame.push_back(obj.ref()); }

// Makes a single draw rather than a search: an occupied location gives zero even when others are
// free, so callers have to try again.
engine::Vector3 BotSpawner::GetFreeSpawnPoint() const {
  int index = engine::Random::Range(0, kSpawnLocations);
  if (index >= static_cast<int>(availableSpawnLocations.size())) return engine::Vector3(0.0f);
  CollisionChecker* location = availableSpawnLocations[static_cast<size_t>(index)].get();
  return location && location->isFree ? availableSpawnPoints[static_cast<size_t>(index)] : engine::Vector3(0.0f);
}

engine::Routine BotSpawner::SpawnBotCo(int amount) {
  for (int i = 0; i < amount; ++i) {
    engine::Vector3 point = GetFreeSpawnPoint();
    if (point == engine::Vector3(0.0f)) {
      // Handed to a routine of its own so that one occupied draw does not hold up the remaining
      // bots.
      StartCoroutine(SpawnHandedOverBotCo());
      continue;
    }
    FBParticleManager::Create(ParticleId::kBotSpawned, point);
    if (SpawnWaits(i)) co_await engine::WaitForSeconds(kSpawnInterval);
    SpawnAt(point);
  }
}

engine::Routine BotSpawner::SpawnHandedOverBotCo() {
  engine::Vector3 point = GetFreeSpawnPoint();
  // One new draw per frame until a free location comes up; if the first draw succeeds, the bot
  // appears without a wait.
  while (point == engine::Vector3(0.0f)) {
    co_await engine::NextFrame();
    point = GetFreeSpawnPoint();
  }
  FBParticleManager::Create(ParticleId::kBotSpawned, point);
  SpawnAt(point);
}

void BotSpawner::SpawnAt(const engine::Vector3& point) {
  if (availableBotsPrefab.empty()) return;
  const engine::ObjectTemplate* bot =
      availableBotsPrefab[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(availableBotsPrefab.size())))];
  if (!bot) return;
  // Counted only after both checks, so a spawn that is given up leaves no gap in the bots' names.
  ++masterBotCounter;
  engine::GameObject& made = engine::Instantiate(*bot, point, engine::kIdentityRotation);
  made.SetName("Bot-" + std::to_string(masterBotCounter));
  AddBot(made);
}

}  // namespace arena
