#include "arena/player_controller.h"

#include "arena/bodypart_controller.h"
#include "arena/boosters_controller.h"
#include "arena/ingame_booster_controller.h"
#include "arena/fb_particle_manager.h"
#include "arena/food_controller.h"
#include "arena/game_controller.h"
#include "arena/heading.h"
#include "arena/nickname_generator.h"
#include "arena/player_records.h"
#include "arena/shown.h"
#include "arena/sound_ids.h"
#include "arena/tags.h"
#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace arena {

void PlayerController::Awake() {
  totalBodyParts = 0;
  currentFoodToBodypartCounter = 0;
  lastBodypart.Reset();
  canPlaySpeedBoostSfx = true;
  joystickHelper = engine::FindWithTag("JoystickPositionController");
  targetPosition = engine::Vector3(0.0f);
  myDirection = engine::Vector3(0.0f);
  SetShown(headGlow, false);
  SetShown(magnetCircle, false);
  ResetLight();
}

void PlayerController::Start() {
  skinID = PlayerRecords::SkinId();
  // skinID must be set before this, since CreateSnake loads the sprites for it.
  CreateSnake(gameObject(), false);
  InsializeLight();
  nickname = PlayerRecords::PlayerName();
  GameController::SetMainPlayer(this);
  if (NicknameGenerator* names = NicknameGenerator::instance.get()) names->CreateStickyNickname(gameObject());
}

// A destroyed player counts as none for every reader.
void PlayerController::OnDestroy() {
  if (GameController::mainPlayerController.get() == this) GameController::mainPlayerController.Reset();
}

void PlayerController::ResetLight() {
  if (engine::GameObject* light = playerLight.get()) light->transform().SetLocalScale(defaultLightRadius);
}

void PlayerController::InsializeLight() {
  GameController* controller = GameController::Instance.get();
  SetShown(playerLight, controller && controller->canPlayerUseLight);
}

void PlayerController::UpdateSkin(int newSkinID) {
  skinID = newSkinID;
  ApplySkin();
}

void PlayerController::LateUpdate() {
  if (GameController::IsRunning()) {
    HandleBoostState(GameController::controlType);
    targetPosition = Get2dMousePosition(GameController::controlType);
    myDirection = GetDirectionToMouse();
    RotateTowardsInput();
    MoveTowardsInput();
  } else {
    StopLoopedSound();
  }
  // Also done while the match is not running, so that the segments still close up to a head that
  // this method no longer moves.
  FollowBody();
}

void PlayerController::HandleBoostState(int ctrlType) {
  bool held = engine::Input::GetKey(engine::KeyCode::Space) || GameController::speedBoostButtonIsPressed ||
              (ctrlType == 1 && engine::Input::GetMouseButton(0));
  GameController* controller = GameController::Instance.get();
  // Tested anew each frame, so with the input still held the boost ends once ReduceBodyparts has
  // shrunk the body to minimumBodyparts.
  boosting_ = held && totalBodyParts > minimumBodyparts;
  if (boosting_) {
    moveSpeedBoost = GameController::moveSpeedBoostMax;
    rotationSpeedBoostPenalty = GameController::rotationSpeedBoostPenalty;
    if (controller) bodypartsFollowDelay = controller->bodypartsFollowDelayBoost;
    ReduceBodyparts();
    PlayLoopedSound(SoundId::kBoostLoop);
    SetShown(headGlow, true);
    // One start sound per boost: the flag drops on the first boosted frame and returns on the
    // first frame without boost.
    if (canPlaySpeedBoostSfx) {
      canPlaySpeedBoostSfx = false;
      PlaySound(SoundId::kBoostStart, 0.15f);
    }
  } else {
    moveSpeedBoost = 1.0f;
    rotationSpeedBoostPenalty = 1.0f;
    if (controller) bodypartsFollowDelay = controller->bodypartsFollowDelayNormal;
    SetShown(headGlow, false);
    StopLoopedSound();
    canPlaySpeedBoostSfx = true;
  }
}

// Control type 1 aims at the pointer, 0 at the joystick's helper object; for other values the
// target is the origin.
engine::Vector3 PlayerController::Get2dMousePosition(int ctrlType) const {
  if (ctrlType == 1) return PointerInArena();
  if (ctrlType == 0) {
    engine::Vector3 helper = joystickHelper ? joystickHelper->transform().position() : engine::Vector3(0.0f);
    return {helper.x, helper.y, -CameraDepth()};
  }
  return engine::Vector3(0.0f);
}

engine::Vector3 PlayerController::GetDirectionToMouse() const { return targetPosition - transform().position(); }

void PlayerController::RotateTowardsInput() {
  myDirection = NormalizedOrZero(myDirection);
  float wanted = HeadingOf(myDirection);
  float fraction = TurnFraction(engine::Time::deltaTime(), rotationSpeed, rotationSpeedBoostPenalty);
  float current = engine::QuaternionToEulerZ(transform().rotation());
  transform().SetRotation(engine::RotationZ(TurnTowards(current, wanted, fraction)));
}

// The head moves along its own right axis and not straight to the target, so it must turn first.
// With factors 1, 8 and 1 and a frame of 0.02 s the step is 0.16.
void PlayerController::MoveTowardsInput() {
  float distance = BoostersController::GetExtraSpeed() * moveSpeed * moveSpeedBoost * engine::Time::deltaTime();
  transform().Translate(transform().right() * distance);
}

engine::Vector3 PlayerController::PointerInArena() const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return engine::Vector3(0.0f);
  engine::Vector2 pointer = engine::Input::mousePosition();
  return camera->ScreenToWorldPoint({pointer.x, pointer.y, CameraDepth()});
}

// The camera's z negated: a camera at z -10 gives 10, its distance from the arena plane. Without a
// main camera it is 0.
float PlayerController::CameraDepth() const {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? -camera->transform().position().z : 0.0f;
}

void PlayerController::RecordCollectedFood() {
  if (foodRecorded_) return;
  foodRecorded_ = true;
  // CountEatenFood adds one for each item eaten and does not reset the counter on growth, so it
  // holds the count since Awake.
  PlayerRecords::AddCollectedFood(currentFoodToBodypartCounter);
}

void PlayerController::KillPlayer() {
  // Die has this test too, but the effect comes before it: without this line a second contact
  // would play the death effect again.
  if (isDying()) return;
  FBParticleManager::Create(ParticleId::kPlayerDied, transform().position());
  Snake::Die();
}

void PlayerController::Die() { Snake::Die(); }

void PlayerController::OnTriggerEnter(engine::Collider& other) { HandleContact(other.gameObject()); }

void PlayerController::OnMagnetTriggerEnter(engine::GameObject& other) { HandleContact(other); }

void PlayerController::HandleContact(engine::GameObject& other) {
  if (isDying()) return;
  bool ghost = other.CompareTag(tags::kGhostFood);
  if (ghost || other.CompareTag(tags::kFood)) {
    FoodController* food = other.GetComponent<FoodController>();
    if (!food || !food->IsEdible()) return;  // another mouth got there first
    engine::GameObject* head = headPart.get();
    FBParticleManager::Create(ParticleId::kPlayerAte, (head ? head : &gameObject())->transform().position());
    int growth = CountEatenFood(ghost, BoostersController::GetScoreMultiplier());
    if (growth > 0) {
      FBParticleManager::Create(ParticleId::kGrowFirst, transform().position());
      FBParticleManager::Create(ParticleId::kGrowSecond, transform().position());
      Grow(growth);
    }
    food->Absorb(gameObject());
    PlaySound(ghost ? SoundId::kGhostFood : SoundId::kPickup, 1.0f);
    return;
  }
  if (other.CompareTag(tags::kIngameBooster)) {
    auto* pickup = other.GetComponent<IngameBoosterController>();
    if (!pickup || !pickup->isAvailable()) return;  // taken already in this contact pass
    engine::GameObject* head = headPart.get();
    const engine::Vector3 at = (head ? head : &gameObject())->transform().position();
    FBParticleManager::Create(ParticleId::kBoosterPickup, at);
    FBParticleManager::Create(pickup->vfxID, at);
    PlaySound(SoundId::kPickup, 1.0f);
    if (BoostersController* boosters = BoostersController::Instance.get())
      boosters->ActivateBoosterIngame(pickup->boosterID);
    pickup->ApplyReposition();
    return;
  }
  if (other.CompareTag(tags::kBotBody)) {
    if (isShieldActive) return;
    if (Snake* owner = OwnerOf(other)) owner->ConvertKillPrizeToBodyparts(totalBodyParts);
    KillPlayer();
    return;
  }
  if (other.CompareTag(tags::kBotHead)) {
    if (isShieldActive) return;
    KillPlayer();
    return;
  }
  if (other.CompareTag(tags::kPlayerBody)) {
    Snake* owner = OwnerOf(other);
    if (owner == this) return;
    if (isShieldActive) return;
    if (owner) owner->ConvertKillPrizeToBodyparts(totalBodyParts);
    KillPlayer();
    return;
  }
  if (other.CompareTag(tags::kPlayerHead)) {
    if (&other == &gameObject() || isShieldActive) return;
    KillPlayer();
    return;
  }
  if (other.CompareTag(tags::kBorder)) KillPlayer();
}

}  // namespace arena
