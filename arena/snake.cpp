#include "arena/snake.h"

#include <algorithm>

#include "arena/bodypart_controller.h"
#include "arena/bot_spawner.h"
#include "arena/camera_controller.h"
#include "arena/food_spawner.h"
#include "arena/game_controller.h"
#include "arena/growth_rules.h"
#include "arena/heading.h"
#include "arena/ingame_leaderboard_manager.h"
#include "arena/object_pool.h"
#include "arena/optimized_ingame_leaderboard_manager.h"
#include "arena/player_controller.h"
#include "arena/smooth_damp.h"
#include "arena/sound_ids.h"
#include "arena/tags.h"
#include "data/skin_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/driven_mover.h"
#include "engine/render/sprite_library.h"

namespace arena {

engine::Event<> Snake::OnUpdateLeaderboard;

namespace {
std::vector<engine::Ref<Snake>>& Active() {
  static std::vector<engine::Ref<Snake>> snakes = [] {
    std::vector<engine::Ref<Snake>> v;
    v.reserve(256);
    return v;
  }();
  return snakes;
}
}  // namespace

const std::vector<engine::Ref<Snake>>& Snake::ActiveSnakes() { return Active(); }

void Snake::OnEnable() { Active().push_back(this); }

void Snake::OnDisable() {
  const engine::Ref<Snake> self(this);
  std::erase_if(Active(), [&self](const engine::Ref<Snake>& s) { return s == self || !s; });
}

void Snake::CreateSnake(engine::GameObject& actor, bool isBot) {
  // Must be read before the first UpdateSize: that multiplies this unscaled value each time, so
  // the factor does not compound. Body segments start from the head's scale too.
  if (engine::GameObject* head = headPart.get()) initialHeadScale = head->transform().localScale();
  initialBodyScale = initialHeadScale;
  engine::GameObject& holder = engine::CreateGameObject(actor.name() + "-BodyPartsHolder");
  bodyPartsHolder = &holder;
  ApplySkin();
  // A snake grows one segment at a time: room for a long one up front, so that
  // growing mid-match does not reallocate.
  constexpr size_t kLongSnake = 256;
  bodyParts.reserve(kLongSnake);
  chain_.reserve(kLongSnake);
  holder.transform().ReserveChildren(kLongSnake);
  int amount = GameController::GetInitialBodyparts();
  if (isBot) amount += GameController::GetRandomInitialBodyparts();
  StartCoroutine(AddBodypartCo(amount));
  if (auto* board = OptimizedIngameLeaderboardManager::Current()) board->RegisterSnake(this);
  OnUpdateLeaderboard.Raise();
}

void Snake::AddBodypart(int amount) { StartCoroutine(AddBodypartCo(amount)); }

engine::Routine Snake::AddBodypartCo(int amount) {
  for (int i = 0; i < amount; ++i) {
    // The checks in AddBodypartMain run again for each segment, so a death midway turns the
    // remaining rounds into no-ops.
    AddBodypartMain();
    co_await engine::WaitForEndOfFrame();
  }
}

void Snake::AddBodypartMain() {
  engine::GameObject* holder = bodyPartsHolder.get();
  if (!holder || !bodyPart || dying_) return;
  engine::GameObject* tail = lastBodypart.get();
  engine::Vector3 at = tail ? tail->transform().position() : transform().position();
  engine::GameObject& segment = ObjectPool::Take(*bodyPart, at, engine::Euler(90.0f, 0.0f, 0.0f), &holder->transform());
  engine::GameObject* followed = tail ? tail : headPart.get();
  if (!followed) followed = &gameObject();
  if (auto* part = segment.GetComponent<BodypartController>()) {
    part->Bind(*this, *followed, totalBodyParts);
    if (engine::SpriteRenderer* shape = part->bodyShape.get()) shape->SetSprite(bodySprite_);
    bodyParts.push_back(part);
    Link link;
    link.transform = &segment.transform();
    if (auto* collider = segment.GetComponent<engine::SphereCollider>()) link.collider = engine::Physics::Drive(*collider);
    chain_.push_back(link);
  }
  segment.SetName("Body-" + std::to_string(totalBodyParts));
  engine::Vector3 local = segment.transform().localPosition();
  local.z = static_cast<float>(totalBodyParts + 1) * 0.0001f;
  segment.transform().SetLocalPosition(local);
  lastBodypart = &segment;
  ++totalBodyParts;
  UpdateSize(totalBodyParts);
}

// Each segment takes one frame's step towards the one ahead of it (the head's visual
// for the first) with a critically damped lag, and turns `turn` of the way towards
// its rotation. With a plain holder (at the origin, unturned, unscaled) local values
// are world ones, and a segment moves through the physics' driven mover.
void Snake::FollowBody() {
  engine::GameObject* holder = bodyPartsHolder.get();
  if (!holder || chain_.empty()) return;
  const bool plainHolder = IsPlainHolder(&holder->transform());
  const float dt = engine::Time::deltaTime();
  const SmoothDampStep step(bodypartsFollowDelay, dt);
  const float turn = engine::Mathf::Clamp01(dt * BodypartController::rotDump);
  engine::GameObject* head = headPart.get();
  const engine::Transform* goal = &(head ? head : &gameObject())->transform();
  const engine::DrivenMover mover;
  // The links lie in order; the segments' objects, and what the physics keeps of
  // them, lie scattered in memory: ask for them a few steps before they are written.
  constexpr size_t kAhead = 8;
  const size_t count = chain_.size();
  // A snake's pass starts cold: ask for its first few segments all at once.
  for (size_t i = 0; i < std::min(kAhead, count); ++i) {
    __builtin_prefetch(chain_[i].transform, 1);
    mover.Prefetch(chain_[i].collider);
  }
  // The goal of a segment under the same plain holder as the one ahead of it is the
  // pose just given to that one: carried over here rather than read back from memory
  // that was written a moment ago.
  bool carried = false;
  engine::Vector3 carriedPosition{0.0f};
  engine::Quaternion carriedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  for (size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) {
      const Link& soon = chain_[i + kAhead];
      __builtin_prefetch(soon.transform, 1);
      mover.Prefetch(soon.collider);
    }
    Link& link = chain_[i];
    if (!link.transform) continue;
    engine::Transform& t = *link.transform;
    const bool plain = plainHolder && t.parent();
    const bool goalPlain = plain && goal->parent() == t.parent();
    engine::Vector3 position = plain ? t.localPosition() : t.position();
    const bool useCarried = carried && goalPlain;
    const engine::Vector3 goalPosition =
        useCarried ? carriedPosition : goalPlain ? goal->localPosition() : goal->position();
    const engine::Quaternion goalRotation =
        useCarried ? carriedRotation : goalPlain ? goal->localRotation() : goal->rotation();
    step.Apply(position.x, position.y, goalPosition.x, goalPosition.y, link.velX, link.velY);
    if (plain) {
      const engine::Quaternion rotation = Nlerp(t.localRotation(), goalRotation, turn);
      mover.Move(link.collider, t, position, rotation);
      carriedPosition = position;
      carriedRotation = rotation;
    } else {
      t.SetPosition(position);
      t.SetRotation(Nlerp(t.rotation(), goalRotation, turn));
    }
    carried = plain;
    goal = &t;
  }
}

void Snake::ForgetSegment(const BodypartController& part) {
  for (Link& link : chain_)
    if (link.transform == &part.transform()) link = {};
}

void Snake::RemoveBodypart() {
  if (bodyParts.empty()) return;
  BodypartController* removed = bodyParts.back().get();
  bodyParts.pop_back();
  chain_.pop_back();
  --totalBodyParts;
  BodypartController* last = bodyParts.empty() ? nullptr : bodyParts.back().get();
  // The next growth starts from the new tail, or from the head when the body is empty.
  lastBodypart = last ? &last->gameObject() : nullptr;
  if (removed) ObjectPool::Release(removed->gameObject());
}

void Snake::UpdateSize(int totalParts) {
  if (totalParts > GameController::maxSnakeSizeForScale) {
    engine::Log::Info("Maximum scale reached!");
    totalParts = GameController::maxSnakeSizeForScale;
  }
  // With a ratio of 0.01, 50 parts give 1.5 times the initial scale. The cap above limits the
  // scale alone; the speed below uses the uncapped totalBodyParts.
  float factor = 1.0f + scaleUpStepsRatio * static_cast<float>(totalParts);
  if (engine::GameObject* head = headPart.get()) head->transform().SetLocalScale(initialHeadScale * factor);
  engine::Vector3 segmentScale = initialBodyScale * factor;
  for (const auto& part : bodyParts)
    if (BodypartController* p = part.get()) p->transform().SetLocalScale(segmentScale);
  float topSpeed = GameController::Instance ? GameController::Instance->moveSpeedMax : 8.0f;
  moveSpeed = SpeedForLength(topSpeed, totalBodyParts, sizeBasedSpeedPenalty);
}

// One counter serves both kinds of food, while the step length depends on the kind just eaten.
// With a score of 1 and a multiplier of 2, an item that completes a step returns 2 segments to
// add, others 0.
int Snake::CountEatenFood(bool ghostFood, int scoreMultiplier) {
  ++currentFoodToBodypartCounter;
  int perStep = ghostFood ? GameController::ghostfoodIntoBodypart : GameController::foodIntoBodypart;
  if (!IsGrowthStep(currentFoodToBodypartCounter, perStep)) return 0;
  return (ghostFood ? GameController::ghostFoodScore : GameController::normalFoodScore) * scoreMultiplier;
}

void Snake::Grow(int amount) {
  if (amount <= 0 || dying_) return;
  StartCoroutine(AddBodypartCo(amount));
  UpdateSize(totalBodyParts);
}

void Snake::ReduceBodyparts() {
  ++bodyReduceCounter;
  // With 10 frames needed, nine calls pass and the tenth drops a segment. HandleBoostState does
  // not reset the count, so a short boost's frames carry over to the next.
  if (bodyReduceCounter % framesNeededForBodyReduce != 0) return;
  bodyReduceCounter = 0;
  if (totalBodyParts <= minimumBodyparts) return;
  RemoveBodypart();
  UpdateSize(totalBodyParts);
}

void Snake::ConvertKillPrizeToBodyparts(int killedSnakeSize) { Grow(KillPrize(killedSnakeSize)); }

void Snake::SetHeadColliderEnabled(bool enabled) {
  if (auto* collider = GetComponent<engine::SphereCollider>()) collider->SetEnabled(enabled);
}

int Snake::SkinCount() {
  data::SkinManager* skins = data::SkinManager::Instance();
  return skins ? skins->totalAvailableSkins : 0;
}

void Snake::ApplySkin() {
  data::SkinManager* skins = data::SkinManager::Instance();
  if (!skins) return;
  bodySprite_ = engine::Sprites::Load(skins->GetBodySkin(skinID));
  if (engine::SpriteRenderer* head = headShape.get()) head->SetSprite(engine::Sprites::Load(skins->GetHeadSkin(skinID)));
  for (const auto& part : bodyParts)
    if (BodypartController* p = part.get())
      if (engine::SpriteRenderer* shape = p->bodyShape.get()) shape->SetSprite(bodySprite_);
}

// Null when the object is no segment or its owner is gone.
Snake* Snake::OwnerOf(const engine::GameObject& segment) {
  auto* part = segment.GetComponent<BodypartController>();
  engine::GameObject* owner = part ? part->owner.get() : nullptr;
  return owner ? owner->GetComponent<Snake>() : nullptr;
}

int Snake::GetRandomSkinID() { return engine::Random::Range(0, SkinCount()); }

void Snake::EnableMagnetCircle(bool state) {
  if (engine::GameObject* circle = magnetCircle.get()) circle->SetActive(state);
}

void Snake::SetShieldActivate(bool activate) {
  isShieldActive = activate;
  if (engine::GameObject* shield = shieldEffect.get()) shield->SetActive(activate);
}

void Snake::Die() {
  if (dying_) return;
  dying_ = true;
  if (GameController::canRespawnDeadBots)
    if (BotSpawner* spawner = BotSpawner::instance.get()) spawner->SpawnBotFromDeadSnake(1);
  SetHeadColliderEnabled(false);

  if (gameObject().CompareTag(tags::kPlayerHead)) {
    IngameLeaderboardManager::PlayerRankOrNone();
    StopLoopedSound();
    if (auto* player = GetComponent<PlayerController>()) player->RecordCollectedFood();
    engine::Log::Info("Player is dead & game is over");
    if (GameController* controller = GameController::Instance.get()) controller->Gameover(3.0f);
  }

  if (GameController::canTurnDeadSnakesIntoGhostfood)
    if (FoodSpawner* spawner = FoodSpawner::instance.get())
      for (int i = 0; i < totalBodyParts && i < static_cast<int>(bodyParts.size()); i += 2)
        if (BodypartController* part = bodyParts[static_cast<size_t>(i)].get())
          spawner->SpawnGhostFood(part->transform().position());

  if (PlayerController* player = GameController::mainPlayerController.get()) {
    float d = engine::Distance(transform().position(), player->transform().position());
    if (d < GameController::maxDistanceToTriggerShake) {
      if (CameraShaker* shaker = CameraShaker::instance.get()) shaker->PublicShake(1.2f, 0.25f);
      if (engine::Time::timeSinceLevelLoad() > 2.0)
        PlaySound(SoundId::kDeathNearby, 1.0f - d / GameController::maxDistanceToTriggerShake);
    }
  }

  OnUpdateLeaderboard.Raise();
  if (auto* board = OptimizedIngameLeaderboardManager::Current()) board->UnregisterSnake(this);
  if (BotSpawner* spawner = BotSpawner::instance.get()) spawner->DeleteBot(gameObject());

  for (const auto& part : bodyParts)
    if (BodypartController* p = part.get()) ObjectPool::Release(p->gameObject());
  bodyParts.clear();
  chain_.clear();
  lastBodypart.Reset();
  if (engine::GameObject* holder = bodyPartsHolder.get()) engine::Destroy(*holder);
  engine::Destroy(gameObject());
}

}  // namespace arena
