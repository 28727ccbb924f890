#include "arena/food_controller.h"

#include <algorithm>

#include "arena/easing.h"
#include "arena/food_spawner.h"
#include "arena/game_controller.h"
#include "arena/object_pool.h"
#include "arena/player_records.h"
#include "arena/shown.h"
#include "arena/tags.h"
#include "data/skin_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"

namespace arena {

int FoodController::selectedFoodSkinID = 0;

void FoodController::Awake() {
  SetShown(trail, false);
  // Taken once, before the first pulse changes the scale, so that reuse does not make the food
  // grow.
  if (engine::GameObject* holder = bodyParent.get()) startSize = holder->transform().localScale();
  targetSize = startSize * 1.3f;
  // A whole number added to the pulse rate, so that foods do not all pulse in step.
  rndAnimSpeed = static_cast<float>(engine::Random::Range(0, 3));
  myCollider = GetComponent<engine::SphereCollider>();
  if (engine::GameObject* glow = trail.get()) trailGlow_ = glow->GetComponent<engine::SpriteRenderer>();
}

void FoodController::SetTrailGlow(float alpha) {
  if (engine::SpriteRenderer* glow = trailGlow_.get()) glow->SetColor(glow->color().WithAlpha(alpha));
}

void FoodController::OnEnable() {
  selectedFoodSkinID = PlayerRecords::FoodSkinId();
  isMoving = false;
  claimed_ = false;
  flight_ = 1.0f;
  hideAt_ = returnAt_ = expireAt_ = kNever;
  RefreshDue();
  startPosition = transform().position();
  // A reused ghost food comes back looking fresh.
  SetShown(shape, true);
  SetShown(trail, false);
  SetColliderEnabled(true);
  InitObjectBasedOnType();
}

void FoodController::InitObjectBasedOnType() {
  if (gameObject().CompareTag(tags::kFood)) foodType = FoodTypes::NormalFood;
  else if (gameObject().CompareTag(tags::kGhostFood)) foodType = FoodTypes::GhostFood;
  bool ghost = foodType == FoodTypes::GhostFood;
  currentMoveSpeed = ghost ? ghostFoodMoveSpeed : normalFoodMoveSpeed;
  animSpeed = ghost ? ghostAnimSpeed : normalAnimSpeed;
  SetColliderRadiusFactor(ghost ? ghostFoodRadius : normalFoodRadius);
  if (ghost) {
    expireAt_ = engine::Time::time() + ghostFoodLifetime;
    RefreshDue();
  }
  ApplySkinLook();
}

void FoodController::ApplySkinLook() {
  data::SkinManager* skins = data::SkinManager::Instance();
  // Stands in when there is no skin manager; the random picks below are skipped for empty lists.
  static const data::FoodSkin kPlain;
  const data::FoodSkin& skin = skins ? skins->GetFoodSkin(selectedFoodSkinID) : kPlain;
  bodyScaleRatio = foodType == FoodTypes::GhostFood ? skin.bigSize : skin.normalSize;
  engine::GameObject* picture = shape.get();
  auto* renderer = picture ? picture->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (renderer && !skin.availableIcons.empty()) {
    int icon = engine::Random::Range(0, static_cast<int>(skin.availableIcons.size()));
    renderer->SetSprite(engine::Sprites::Load(skin.availableIcons[static_cast<size_t>(icon)]));
  }
  if (renderer && skin.canUseRandomizedColors && !skin.availableColors.empty()) {
    int pick = engine::Random::Range(0, static_cast<int>(skin.availableColors.size()));
    const engine::Vector4& c = skin.availableColors[static_cast<size_t>(pick)];
    renderer->SetColor({c.x, c.y, c.z, c.w});
  }
  float s = engine::Random::Range(skin.minRandomSize, skin.maxRandomSize);
  if (picture) picture->transform().SetLocalScale({s * bodyScaleRatio, s * bodyScaleRatio, 1.0f});
}

void FoodController::Update() {
  if (engine::GameObject* holder = bodyParent.get()) {
    float k = animSpeed + rndAnimSpeed;
    // At rate 2 and time 0.75 the ping-pong gives 0.5, so a start size of 1 is drawn at 1.15.
    float p = PingPong(static_cast<float>(engine::Time::time()) * k, 1.0f);
    holder->transform().SetLocalScale(
        {SmoothStep(startSize.x, targetSize.x, p), SmoothStep(startSize.y, targetSize.y, p), startSize.z});
  }
  // A flight's first step ran with the bite; the next ones come one per frame.
  if (flight_ < 1.0f && engine::Time::frameCount() != absorbedFrame_) MoveTowardsPlayer();
  // Read once for all three checks: a return that Hide schedules lies 2 s ahead and cannot fire in
  // this pass, and an Expire called by Hide clears expireAt_, so the food does not expire twice.
  double now = engine::Time::time();
  if (now < nextDueAt_) return;
  if (now >= hideAt_) Hide();
  if (now >= returnAt_) ReturnToFloor();
  if (now >= expireAt_) Expire();
}

void FoodController::RefreshDue() { nextDueAt_ = std::min({hideAt_, returnAt_, expireAt_}); }

bool FoodController::IsEdible() const {
  engine::SphereCollider* collider = myCollider.get();
  return !claimed_ && gameObject().activeInHierarchy() && (!collider || collider->enabled());
}

void FoodController::SetColliderEnabled(bool enabled) {
  if (engine::SphereCollider* collider = myCollider.get()) collider->SetEnabled(enabled);
}

void FoodController::SetColliderRadiusFactor(float factor) {
  engine::SphereCollider* collider = myCollider.get();
  if (!collider) return;
  // A negative value means not yet captured. Keeping the template's radius stops factors from
  // compounding: a radius of 1 becomes 1.5 as normal food and 1.25, not 1.875, as ghost food.
  if (templateRadius_ < 0.0f) templateRadius_ = collider->radius();
  collider->SetRadius(templateRadius_ * factor);
}

void FoodController::Absorb(engine::GameObject& target) {
  // The first eater wins; later bites are ignored until the food is back on the floor or enabled
  // again.
  if (claimed_) return;
  claimed_ = true;
  SetColliderEnabled(false);
  SetShown(trail, true);
  SetTrailGlow(0.8f);
  // By then a normal food's progress is about 0.25 × 2.5 = 0.63, so it disappears while still in
  // flight.
  hideAt_ = engine::Time::time() + 0.25;
  RefreshDue();
  if (isMoving) return;
  isMoving = true;
  flight_ = 0.0f;
  flightTarget_ = &target;
  absorbedFrame_ = engine::Time::frameCount();
  MoveTowardsPlayer();
}

void FoodController::MoveTowardsPlayer() {
  engine::GameObject* eater = flightTarget_.get();
  if (!eater) {
    flight_ = 1.0f;  // the eater is gone: the food stops where it is
    return;
  }
  flight_ += engine::Time::deltaTime() * currentMoveSpeed;
  // Read at each step, so the food homes in on a moving eater while its starting point stays
  // fixed.
  engine::Vector3 goal = eater->transform().position();
  transform().SetPosition(
      {SmoothStep(startPosition.x, goal.x, flight_), SmoothStep(startPosition.y, goal.y, flight_), 0.0f});
}

void FoodController::Hide() {
  hideAt_ = kNever;
  RefreshDue();
  SetShown(trail, false);
  SetShown(shape, false);
  if (gameObject().CompareTag(tags::kGhostFood) || !GameController::canSpawnNewFoodFromPickedupFoods) {
    Expire();
    return;
  }
  returnAt_ = engine::Time::time() + 2.0;
  RefreshDue();
}

void FoodController::ReturnToFloor() {
  returnAt_ = kNever;
  RefreshDue();
  // Ends any flight still under way, which would otherwise pull the food off its new place.
  flight_ = 1.0f;
  engine::Vector3 p = GameController::GetRandomPositionInMap();
  transform().SetPosition(p);
  // The next flight interpolates from here.
  startPosition = p;
  isMoving = false;
  SetShown(trail, true);
  SetTrailGlow(0.0f);  // shown again, but a resting food leaves no trail
  SetShown(shape, true);
  claimed_ = false;
  SetColliderEnabled(true);
}

void FoodController::Expire() {
  hideAt_ = returnAt_ = expireAt_ = kNever;
  RefreshDue();
  flight_ = 1.0f;
  if (gameObject().CompareTag(tags::kGhostFood))
    if (FoodSpawner* spawner = FoodSpawner::instance.get()) spawner->UpdateGhostFoodsInScene(-1);
  ObjectPool::Release(gameObject());
}

}  // namespace arena
