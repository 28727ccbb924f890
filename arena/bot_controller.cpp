#include "arena/bot_controller.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "arena/bodypart_controller.h"
#include "arena/bot_rules.h"
#include "arena/fb_particle_manager.h"
#include "arena/food_controller.h"
#include "arena/game_controller.h"
#include "arena/heading.h"
#include "arena/nickname_generator.h"
#include "arena/player_records.h"
#include "arena/tags.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace arena {

void BotController::Awake() {
  totalBodyParts = 0;
  lastBodypart.Reset();
  targetPosition = engine::Vector3(0.0f);
  myDirection = engine::Vector3(0.0f);
  SetGlow(false);
  botCanSearchForNewTarget = true;
  botTargetPoint = engine::Vector3(0.0f);
  botCanUseSpeedBoost = false;
  botDistanceToTarget = std::numeric_limits<float>::infinity();
  isCrazy = false;
  // A bot that keeps reaching its target forces a new one every frame, each with a
  // cooldown of up to half a minute: room for that half minute at 60 frames a second.
  cooldownEnds_.Reserve(2048);
  boostEnds_.Reserve(4);
  EnableBotBoostCooldownCo();
}

void BotController::Start() {
  skinID = engine::Random::Range(0, SkinCount());
  CreateSnake(gameObject(), true);
  if (botTargetPrefab) {
    engine::GameObject& marker =
        engine::Instantiate(*botTargetPrefab, transform().position(), engine::kIdentityRotation);
    marker.SetName(gameObject().name() + "-Target");
    myTargetInScene = &marker;
  }
  if (NicknameGenerator* names = NicknameGenerator::instance.get()) {
    nickname = names->GenerateNickname();
    names->CreateStickyNickname(gameObject());
  }
  BotResetSpeedBoost();
  InvokeRepeating("UpdateBotLogicCo", 0.0f, 0.1f, [this] { UpdateBotLogicCo(); });
}

void BotController::UpdateBotLogicCo() {
  if (!GameController::IsRunning()) return;
  BotFindNewTargetCo(false);
  EnablePeriodicSpeedBoostCo();
}

// A forced search passes over the cooldown but not over isCrazy, which keeps the present target.
// Either kind of search lowers the permission and starts a cooldown of its own.
void BotController::BotFindNewTargetCo(bool forceFind) {
  if (isCrazy) return;
  if (!botCanSearchForNewTarget && !forceFind) return;
  botCanSearchForNewTarget = false;
  EnableBotCooldownCo();
  botTargetPoint = GetNewTargetForBot();
  MoveMarker(botTargetPoint);
}

// A forced re-target starts a further cooldown while one runs; the first to end
// frees the search.
void BotController::EnableBotCooldownCo() { cooldownEnds_.Add(engine::Time::time() + BotGetNewCooldown()); }

float BotController::BotGetNewCooldown() {
  // Drawn into locals to fix the order of the two draws; as call arguments their order would be
  // unspecified.
  float u1 = engine::Random::Value();
  float u2 = engine::Random::Value();
  CooldownBounds bounds = RetargetCooldownBounds(u1, u2);
  return engine::Random::Range(bounds.lower, bounds.upper);
}

bool BotController::IsThreat(const engine::GameObject& other) const {
  if (other.CompareTag(tags::kBotHead)) return &other != &gameObject();
  if (other.CompareTag(tags::kPlayerHead)) return true;
  if (other.CompareTag(tags::kBotBody)) {
    auto* part = other.GetComponent<BodypartController>();
    return part && part->owner.id() != gameObject().id();  // a handle of another snake, or of none
  }
  return false;
}

engine::Vector3 BotController::GetNewTargetForBot() {
  // Shared by every bot: the queries run one at a time on the main loop.
  static std::vector<engine::Collider*> nearby;
  static std::vector<int> nearbyLayers;
  static std::vector<engine::Vector3> foods;
  if (nearby.capacity() == 0) {  // a crowded spot holds a few hundred colliders
    nearby.reserve(1024);
    nearbyLayers.reserve(1024);
    foods.reserve(512);
  }
  engine::Vector3 randomPoint = GameController::GetRandomPositionInMap();
  engine::Vector3 head = transform().position();
  // Snakes and food in one query: a threat among the snakes sends the bot anywhere,
  // else it makes for the closest food.
  namespace Layers = engine::Layers;
  engine::Physics::OverlapSphereNonAlloc(head, 5.0f, nearby, nearbyLayers,
                                         Layers::MaskOf(Layers::kSnake) | Layers::MaskOf(Layers::kFood));
  for (size_t i = 0; i < nearby.size(); ++i)
    if (nearbyLayers[i] == Layers::kSnake && IsThreat(nearby[i]->gameObject())) return randomPoint;
  foods.clear();
  for (size_t i = 0; i < nearby.size(); ++i)
    if (nearbyLayers[i] == Layers::kFood) foods.push_back(nearby[i]->transform().position());
  int closest = ClosestIndex(foods, head);
  return closest >= 0 ? foods[static_cast<size_t>(closest)] : randomPoint;
}

// The next interval counts from the start of this boost, not from its end. With an interval of 2 s
// and a duration of 4 s, a second boost begins while the first is running.
void BotController::EnablePeriodicSpeedBoostCo() {
  if (isCrazy || !botCanUseSpeedBoost) return;
  botCanUseSpeedBoost = false;
  EnableBotBoostCooldownCo();
  BotSpeedBoostCo();
}

void BotController::EnableBotBoostCooldownCo() {
  boostReadyAt_ = engine::Time::time() + BotGetNewSpeedBoostInterval();
}

void BotController::BotSpeedBoostCo() {
  moveSpeedBoost = GameController::moveSpeedBoostMax;
  rotationSpeedBoostPenalty = GameController::rotationSpeedBoostPenalty;
  if (GameController* controller = GameController::Instance.get())
    bodypartsFollowDelay = controller->bodypartsFollowDelayBoost;
  SetGlow(true);
  ReduceBodyparts();
  // Each boost ends at its own time, even when a later one is still running.
  boostEnds_.Add(engine::Time::time() + BotGetNewSpeedBoostDuration());
}

void BotController::RunDueTimers() {
  double now = engine::Time::time();
  while (cooldownEnds_.TakeDue(now)) botCanSearchForNewTarget = true;
  while (boostEnds_.TakeDue(now)) BotResetSpeedBoost();
  if (boostReadyAt_ <= now) {
    boostReadyAt_ = kNever;
    botCanUseSpeedBoost = true;
  }
}

float BotController::BotGetNewSpeedBoostInterval() { return engine::Random::Range(2.0f, 8.0f); }
float BotController::BotGetNewSpeedBoostDuration() { return engine::Random::Range(1.0f, 4.0f); }

void BotController::BotResetSpeedBoost() {
  moveSpeedBoost = 1.0f;
  rotationSpeedBoostPenalty = 1.0f;
  if (GameController* controller = GameController::Instance.get())
    bodypartsFollowDelay = controller->bodypartsFollowDelayNormal;
  SetGlow(false);
}

void BotController::SetGlow(bool shown) {
  if (engine::GameObject* glow = headGlow.get()) glow->SetActive(shown);
}

// Timers and body run even before the game has started; only steering waits for it. The body comes
// last so that it follows the head's position of this frame.
void BotController::LateUpdate() {
  RunDueTimers();
  if (GameController::isGameStarted) MoveBot();
  FollowBody();
}

void BotController::MoveBot() {
  if (glm::length(botTargetPoint) < 0.00001f) return;
  targetPosition = botTargetPoint;
  engine::Transform& t = transform();
  myDirection = NormalizedOrZero(targetPosition - t.position());
  float fraction = TurnFraction(engine::Time::deltaTime(), rotationSpeed, rotationSpeedBoostPenalty);
  t.SetRotation(engine::RotationZ(TurnTowards(engine::QuaternionToEulerZ(t.rotation()), HeadingOf(myDirection), fraction)));
  t.Translate(t.right() * (moveSpeed * moveSpeedBoost * engine::Time::deltaTime()));
  botDistanceToTarget = engine::Distance(t.position(), botTargetPoint);
  if (botDistanceToTarget < 2.0f) BotFindNewTargetCo(true);
}

// Moves only the marker and returns the point; the caller has to store it in botTargetPoint for
// the bot to turn.
engine::Vector3 BotController::GetNewManeuverPosition(const engine::Vector3& obstaclePos) {
  engine::Vector3 point = EvasionPoint(transform().position(), obstaclePos);
  MoveMarker(point);
  return point;
}

void BotController::QuickManeuver(const engine::Vector3& hitPoint) {
  BotResetSpeedBoost();
  botTargetPoint = GetNewManeuverPosition(hitPoint);
}

void BotController::MoveMarker(const engine::Vector3& point) {
  if (engine::GameObject* marker = myTargetInScene.get()) marker->transform().SetPosition(point);
}

// The marker is an object of its own, made in Start and not attached to the bot, so it has to be
// destroyed here or it would stay in the scene.
void BotController::Die() {
  if (isDying()) return;
  if (engine::GameObject* marker = myTargetInScene.get()) engine::Destroy(*marker);
  Snake::Die();
}

void BotController::OnTriggerEnter(engine::Collider& other) { HandleContact(other.gameObject()); }

void BotController::HandleContact(engine::GameObject& other) {
  if (isDying()) return;
  bool ghost = other.CompareTag(tags::kGhostFood);
  if (ghost || other.CompareTag(tags::kFood)) {
    FoodController* food = other.GetComponent<FoodController>();
    if (!food || !food->IsEdible()) return;  // another mouth got there first
    Grow(CountEatenFood(ghost, 1));
    food->Absorb(gameObject());
    return;
  }
  if (other.CompareTag(tags::kPlayerBody)) {
    FBParticleManager::Create(ParticleId::kBotKilledFirst, other.transform().position());
    FBParticleManager::Create(ParticleId::kBotKilledSecond, other.transform().position());
    if (Snake* owner = OwnerOf(other)) owner->ConvertKillPrizeToBodyparts(totalBodyParts);
    PlayerRecords::CountKill();
    PlayerRecords::Save();
    Die();
    return;
  }
  if (other.CompareTag(tags::kPlayerHead)) {
    Die();
    return;
  }
  if (other.CompareTag(tags::kBotBody)) {
    Snake* owner = OwnerOf(other);
    if (owner == this) return;
    if (owner) owner->ConvertKillPrizeToBodyparts(totalBodyParts);
    Die();
    return;
  }
  if (other.CompareTag(tags::kBotHead)) {
    if (&other != &gameObject()) Die();
    return;
  }
  if (other.CompareTag(tags::kBorder)) Die();
}

}  // namespace arena
