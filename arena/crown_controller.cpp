/*
 * Keeps the crown on the leader through two paths: the leaderboard's event picks the target while
 * the crown is enabled, and a frame hook moves it after the late updates. The hook lives from
 * Awake to OnDestroy, so it checks for itself that the crown is enabled.
 */
#include "arena/crown_controller.h"

#include "arena/ingame_leaderboard_manager.h"
#include "arena/snake.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace arena {

void CrownController::Awake() {
  // Holds a reference instead of `this`, so a crown that is gone reads as null.
  followHook_ = engine::Engine::Current().AddPhaseHook(engine::FramePhase::LateUpdates, [id = engine::Ref<CrownController>(this)] {
    if (CrownController* crown = id.get())
      if (crown->isActiveAndEnabled()) crown->Follow();
  });
}

void CrownController::OnDestroy() {
  if (followHook_ >= 0) engine::Engine::Current().RemovePhaseHook(followHook_);
  followHook_ = -1;
}

void CrownController::OnEnable() {
  subscription_ = IngameLeaderboardManager::OnLeaderboardUpdated.Add([this] { UpdateCrownStatus(); }, this);
}

void CrownController::OnDisable() { IngameLeaderboardManager::OnLeaderboardUpdated.Remove(subscription_); }

void CrownController::UpdateCrownStatus() {
  // Without a board the previous target stays.
  if (IngameLeaderboardManager* board = IngameLeaderboardManager::instance.get()) target = board->GetTopPlayer();
}

void CrownController::Follow() {
  engine::Transform& t = transform();
  if (engine::GameObject* leader = target.get()) {
    t.SetPosition(leader->transform().position());
    // Falls back to 1 when the leader has no snake or head; a head scale of 1.5 gives a crown
    // scale of 1.53.
    float h = 1.0f;
    if (Snake* snake = leader->GetComponent<Snake>())
      if (engine::GameObject* head = snake->headPart.get()) h = head->transform().localScale().x;
    t.SetLocalScale({h * scaleUpRatio, h * scaleUpRatio, 1.0f});
    return;
  }
  if (t.parent()) t.SetParent(nullptr, true);
  t.SetPosition({kParkedAt, kParkedAt, 0.0f});
}

}  // namespace arena
