#pragma once
// A computer-controlled snake: every 0.1 s it may pick a new target (a random point,
// or the nearest food when no other snake is close), now and then it boosts, it
// turns and moves towards its target after every frame's updates, and its forward
// sensor makes it swerve back from what lies ahead.

#include <limits>
#include <vector>

#include "arena/moments.h"
#include "arena/snake.h"
#include "engine/core/objects.h"

namespace arena {

class BotController : public Snake {
 public:
  bool botCanSearchForNewTarget = true;
  engine::Vector3 botTargetPoint{0.0f};  // zero: the bot stands still
  bool botCanUseSpeedBoost = false;
  float botDistanceToTarget = 0.0f;
  const engine::ObjectTemplate* botTargetPrefab = nullptr;  // template data
  engine::ObjectRef myTargetInScene;
  bool isCrazy = false;

  void Die();
  void BotFindNewTargetCo(bool forceFind);
  static float BotGetNewCooldown();
  engine::Vector3 GetNewManeuverPosition(const engine::Vector3& obstaclePos);
  void BotResetSpeedBoost();
  void QuickManeuver(const engine::Vector3& hitPoint);
  static float BotGetNewSpeedBoostInterval();
  static float BotGetNewSpeedBoostDuration();
  engine::Vector3 GetNewTargetForBot();
  // The head's contact with another object.
  void HandleContact(engine::GameObject& other);
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void UpdateBotLogicCo();
  void EnablePeriodicSpeedBoostCo();
  void MoveBot();
  void MoveMarker(const engine::Vector3& point);
  void SetGlow(bool shown);
  // The bot's timers. Each one is a moment in game time rather than a routine of
  // its own: a bot starts a cooldown at every arrival, and eighty bots would keep
  // thousands of routines waiting.
  void EnableBotCooldownCo();
  void EnableBotBoostCooldownCo();
  void BotSpeedBoostCo();
  void RunDueTimers();
  // Whether a snake collider near the head belongs to another snake.
  bool IsThreat(const engine::GameObject& other) const;

  static constexpr double kNever = std::numeric_limits<double>::infinity();
  Moments cooldownEnds_;
  Moments boostEnds_;
  double boostReadyAt_ = kNever;
};

}  // namespace arena
