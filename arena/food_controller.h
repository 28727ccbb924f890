#pragma once
// One food item: it pulses on the floor, flies into the snake that eats it, and
// then comes back elsewhere (normal food, where the mode recycles) or goes (ghost
// food, which also expires 12 s after it was dropped).

#include <cstdint>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

namespace arena {

class FoodController : public engine::Component {
 public:
  enum class FoodTypes { NormalFood = 0, GhostFood = 1 };

  static constexpr float normalFoodMoveSpeed = 2.5f;
  static constexpr float ghostFoodMoveSpeed = 3.5f;
  static constexpr float normalFoodRadius = 1.5f;
  static constexpr float ghostFoodRadius = 1.25f;
  static constexpr float normalAnimSpeed = 2.0f;
  static constexpr float ghostAnimSpeed = 6.0f;
  static constexpr float ghostFoodLifetime = 12.0f;
  static int selectedFoodSkinID;

  static constexpr double kNever = std::numeric_limits<double>::infinity();

  // What the frame step reads comes first, so that it shares a cache line with the
  // step's own state just below.
  engine::ObjectRef bodyParent;  // the pulsing holder (template data)
  float animSpeed = normalAnimSpeed;
  float rndAnimSpeed = 0.0f;
  engine::Vector3 startSize{1.0f};
  engine::Vector3 targetSize{1.3f};

 private:
  float flight_ = 1.0f;        // the flight's progress; 1 or more: not flying
  double nextDueAt_ = kNever;  // the earliest of the three deadlines further down

 public:
  // Template data.
  FoodTypes foodType = FoodTypes::NormalFood;
  engine::ObjectRef shape;  // the picture, under the holder
  engine::ObjectRef trail;  // shown while the food flies; its picture glows only in flight

  float currentMoveSpeed = normalFoodMoveSpeed;
  bool isMoving = false;
  engine::Vector3 startPosition{0.0f};
  engine::Ref<engine::SphereCollider> myCollider;
  float bodyScaleRatio = 1.0f;

  // Eaten by the snake whose head is `target`: the food flies in and is recycled.
  void Absorb(engine::GameObject& target);
  // Applies the kind given by the tag ("Food" or "GhostFood").
  void InitObjectBasedOnType();
  float GetAnimSpeed() const { return animSpeed + rndAnimSpeed; }
  // Resting on the floor and not yet claimed by an eater.
  bool IsEdible() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  // The flight and the recycling advance in the food's own frame step rather than
  // as routines: hundreds of foods are on their way at any moment.
  void MoveTowardsPlayer();
  void Hide();
  void ReturnToFloor();
  void Expire();
  void SetColliderEnabled(bool enabled);
  void SetTrailGlow(float alpha);
  // The trigger's radius: the template's radius times the factor of the kind.
  void SetColliderRadiusFactor(float factor);
  void ApplySkinLook();

  // Takes the earliest deadline after one of them changed.
  void RefreshDue();

  bool claimed_ = false;
  float templateRadius_ = -1.0f;
  engine::Ref<engine::SpriteRenderer> trailGlow_;
  engine::ObjectRef flightTarget_;
  uint64_t absorbedFrame_ = 0;
  double hideAt_ = kNever;    // 0.25 s after the bite
  double returnAt_ = kNever;  // 2 s after hiding
  double expireAt_ = kNever;  // a ghost food's end
};

}  // namespace arena
