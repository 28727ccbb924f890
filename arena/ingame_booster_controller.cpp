/*
 * Runs a pickup's hide, move, wait and show cycle in one coroutine, launched by Start and again by
 * ApplyReposition. Initialize supplies picture, ids and cooldown, and availability is read from
 * the collider that Show switches.
 */
#include "arena/ingame_booster_controller.h"

#include "arena/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_library.h"

namespace arena {

// Must be found before Start launches the cycle, because Show and isAvailable work through this
// handle.
void IngameBoosterController::Awake() { boosterCollider = GetComponent<engine::SphereCollider>(); }

void IngameBoosterController::Start() { StartCoroutine(RepositionCo()); }

void IngameBoosterController::Initialize(const data::BoosterData& boosterData, int reposCoolDown) {
  engine::SpritePtr picture = engine::Sprites::Load(boosterData.icon);
  if (engine::SpriteRenderer* shown = icon.get()) shown->SetSprite(picture);
  if (engine::SpriteRenderer* mark = minimapIcon.get()) mark->SetSprite(picture);
  boosterID = boosterData.boosterTypes;
  vfxID = boosterData.vfxId;
  // Read when a wait begins, so a change during a wait affects only the next cycle.
  repositionCooldown = static_cast<float>(reposCoolDown);
}

void IngameBoosterController::ApplyReposition() { StartCoroutine(RepositionCo()); }

bool IngameBoosterController::isAvailable() const {
  engine::SphereCollider* collider = boosterCollider.get();
  return collider && collider->enabled();
}

void IngameBoosterController::Show(bool shown) {
  if (engine::GameObject* body = bodyParent.get()) body->SetActive(shown);
  if (engine::SpriteRenderer* mark = minimapIcon.get()) mark->SetEnabled(shown);
  if (engine::SphereCollider* collider = boosterCollider.get()) collider->SetEnabled(shown);
}

engine::Routine IngameBoosterController::RepositionCo() {
  // Hidden before the move, so that the pickup cannot be taken while it jumps.
  Show(false);
  transform().SetPosition(GameController::GetRandomPositionInMap());
  co_await engine::WaitForSeconds(repositionCooldown);
  Show(true);
}

}  // namespace arena
