#pragma once
// What the player's snake and the bots share: a head object carrying this
// component and a trigger, plus a holder of body segments that trail it. The number
// of segments is the snake's length and its score.
//
// Segments are added one per frame by growth routines, removed from the tail by
// boosting, and handed back to the scene's pool when the snake dies.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/objects.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace arena {

class BodypartController;

class Snake : public engine::Component {
 public:
  float moveSpeed = 0.0f;
  float moveSpeedBoost = 1.0f;
  float rotationSpeed = 3.0f;
  float rotationSpeedBoostPenalty = 1.0f;
  float bodypartsFollowDelay = 0.0f;
  float sizeBasedSpeedPenalty = 0.0015f;
  int currentFoodToBodypartCounter = 0;
  int bodyReduceCounter = 0;
  int framesNeededForBodyReduce = 100;
  int minimumBodyparts = 3;
  engine::Vector3 targetPosition{0.0f};
  engine::Vector3 myDirection{0.0f};
  float scaleUpStepsRatio = 0.01f;
  engine::Vector3 initialHeadScale{0.0f};
  engine::Vector3 initialBodyScale{0.0f};

  // Template data.
  engine::Ref<engine::SpriteRenderer> headShape;  // shows the skin's head
  engine::ObjectRef headPart;      // the head's visual; grows with length
  engine::ObjectRef headGlow;      // shown while boosting
  engine::ObjectRef magnetCircle;  // the magnet's trigger area
  engine::ObjectRef shieldEffect;
  const engine::ObjectTemplate* bodyPart = nullptr;  // one segment

  // Run-time state.
  engine::ObjectRef bodyPartsHolder;
  int totalBodyParts = 0;
  std::vector<engine::Ref<BodypartController>> bodyParts;  // from the head backwards
  engine::ObjectRef lastBodypart;
  int skinID = 0;
  std::string nickname;
  bool isShieldActive = false;

  // Raised when a snake has been created and when one dies.
  static engine::Event<> OnUpdateLeaderboard;

  void CreateSnake(engine::GameObject& actor, bool isBot);
  void AddBodypart(int amount);
  engine::Routine AddBodypartCo(int amount);
  void AddBodypartMain();
  void RemoveBodypart();
  void UpdateSize(int totalParts);
  void ConvertKillPrizeToBodyparts(int killedSnakeSize);
  // The death sequence; runs once, a later call does nothing.
  void Die();
  int GetBodypartsCount() const { return totalBodyParts; }
  const std::string& GetNickname() const { return nickname; }
  static int GetRandomSkinID();
  // The snakes whose objects are active, in no defined order: what a scene-wide
  // search for snakes would find, kept as they come and go.
  static const std::vector<engine::Ref<Snake>>& ActiveSnakes();
  // The snake a body segment belongs to, or none.
  static Snake* OwnerOf(const engine::GameObject& segment);
  void EnableMagnetCircle(bool state);
  void SetShieldActivate(bool activate);

  bool isDying() const { return dying_; }
  // A segment of this snake is going away for good: the body pass stops moving it.
  void ForgetSegment(const BodypartController& part);

  // Moves every segment one frame's step after the one ahead of it; the kinds call
  // it after moving the head, whether the match runs or not.
  void FollowBody();

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The shared food rule: counts one eaten food and answers how many segments
  // it grows the snake by (0 when it is no growth step).
  int CountEatenFood(bool ghostFood, int scoreMultiplier);
  // Growth by `amount` segments, one per frame, with the size updated at once.
  void Grow(int amount);
  // Boost cost: one more boosted step; the tail goes at every 100th, never below
  // the minimum length.
  void ReduceBodyparts();
  void SetHeadColliderEnabled(bool enabled);
  // The head and every segment show the pictures of `skinID`.
  void ApplySkin();
  // Snake skins in the catalog.
  static int SkinCount();

 private:
  // What the body pass reads and keeps of a segment, index for index with
  // `bodyParts`, in one small array in the order the pass walks it: the segment's
  // transform, the handle through which its collider takes each new centre, and the
  // lag's velocity. The pass reads and writes nothing else of a segment but its
  // transform (in its object's first cache line), and the physics no longer reads
  // the segment at all. A segment that goes away while it is listed (a scene's end)
  // leaves an empty link behind, as its handle goes empty.
  struct Link {
    engine::Transform* transform = nullptr;
    engine::Physics::DrivenCollider collider;
    float velX = 0.0f;
    float velY = 0.0f;
  };
  std::vector<Link> chain_;
  engine::SpritePtr bodySprite_;  // the skin's segment, looked up once
  bool dying_ = false;
};

}  // namespace arena
