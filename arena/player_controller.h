#pragma once
// The player's snake: steers towards the mouse or the joystick's helper object,
// boosts while a boost input is held, and eats, picks up and dies by its contacts.

#include "arena/snake.h"
#include "engine/math/math.h"

namespace arena {

class PlayerController : public Snake {
 public:
  engine::ObjectRef playerLight;  // template data: the light of the night mode
  inline static const engine::Vector3 defaultLightRadius{9.0f, 9.0f, 9.0f};
  engine::ObjectRef joystickHelper;
  bool canPlaySpeedBoostSfx = true;

  void KillPlayer();
  void Die();
  void ResetLight();
  void InsializeLight();
  void UpdateSkin(int newSkinID);
  void OnMagnetTriggerEnter(engine::GameObject& other);
  // The head's contact with another object (also forwarded by the magnet).
  void HandleContact(engine::GameObject& other);
  void OnTriggerEnter(engine::Collider& other) override;

  // Adds this match's eaten food to the saved statistics, once per match.
  void RecordCollectedFood();

  // The steps of the movement, in the order they run after each frame's updates.
  void HandleBoostState(int ctrlType);
  engine::Vector3 Get2dMousePosition(int ctrlType) const;
  engine::Vector3 GetDirectionToMouse() const;
  void RotateTowardsInput();
  void MoveTowardsInput();

  bool isBoosting() const { return boosting_; }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // The world point under the pointer, in the arena plane.
  engine::Vector3 PointerInArena() const;
  // The main camera's z (the arena plane lies at z 0).
  float CameraDepth() const;

  bool foodRecorded_ = false;
  bool boosting_ = false;
};

}  // namespace arena
