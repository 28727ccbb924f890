#pragma once
// The arena camera: follows the player's head with a smoothed lag, widens as the
// player grows and while the unzoom booster runs, and widens once more as the match
// fades out. The camera itself sits on this object or below it (the shake moves a
// child, so follow and shake never fight over one transform).

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace arena {

class CameraController : public engine::Component {
 public:
  static engine::Ref<CameraController> instance;
  static float currentUnzoomValue;  // the size the unzoom booster adds, 0 … 6
  static constexpr int unzoomExtraFov = 6;
  static constexpr float smoothAmount = 0.3f;

  engine::ObjectRef targetToFollow;
  engine::Ref<engine::Camera> myCamera;
  float baseFov = 0.0f;
  float additionalFov = 0.0f;
  float curVelX = 0.0f;
  float curVelY = 0.0f;

  void Fadeout(float d);
  engine::Routine StartUnzoomCo(float from, float to);
  void StartUnzoom();
  void EndUnzoom();

  float orthographicSize() const;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine FadeoutCo(float d);
  void SetOrthographicSize(float size);
};

// Shakes its own object briefly (a child of the camera rig).
class CameraShaker : public engine::Component {
 public:
  static engine::Ref<CameraShaker> instance;
  static constexpr float decreaseFactor = 1.0f;
  engine::Vector3 originalPos{0.0f};
  float power = 0.0f;
  bool isShaking = false;

  // A shake that finds another one running ends at once.
  void PublicShake(float d, float p);
  // Starts a shake even while one runs.
  void ForceShake(float d, float p);
  engine::Routine ShakeCo(float duration, float shakePower);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// Scrolls the texture of its renderer's own material with the game clock.
class TextureScroller : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> r;

 protected:
  void Awake() override;
  void Update() override;
};

// Pins its object to the player's head, without lag.
class SimpleFollow : public engine::Component {
 public:
  engine::ObjectRef targetToFollow;

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace arena
