/*
 * Drives the arena camera, its shake and two small helpers through frame callbacks and routines.
 * In a running match LateUpdate sums three sizes: the camera's starting size, the growth for the
 * player's length and the booster's share, which StartUnzoomCo changes over time. FadeoutCo writes
 * the size directly, and its values stand because LateUpdate leaves the size alone when no match
 * runs. Both singletons register in Awake and on destruction clear the reference only if it still
 * points at them.
 */
#include "arena/camera_controller.h"

#include "arena/camera_curves.h"
#include "arena/game_controller.h"
#include "arena/player_controller.h"
#include "arena/smooth_damp.h"
#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace arena {

engine::Ref<CameraController> CameraController::instance;
float CameraController::currentUnzoomValue = 0.0f;
engine::Ref<CameraShaker> CameraShaker::instance;

void CameraController::Awake() {
  instance = this;
  myCamera = gameObject().GetComponentInChildren<engine::Camera>(true);
  // Must follow the camera lookup: without a camera the size reads as 0, and LateUpdate builds on
  // this base.
  baseFov = orthographicSize();
  additionalFov = 0.0f;
  // Static, so it outlives the object; the reset keeps an earlier booster's size out of this
  // match.
  currentUnzoomValue = 0.0f;
}

void CameraController::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void CameraController::Start() { targetToFollow = engine::FindWithTag("PlayerHead"); }

void CameraController::LateUpdate() {
  if (engine::GameObject* target = targetToFollow.get()) {
    float dt = engine::Time::deltaTime();
    engine::Vector3 p = transform().position();
    engine::Vector3 goal = target->transform().position();
    // The velocities persist between frames, as the damping needs; z is left alone, so the camera
    // keeps its depth.
    p.x = SmoothDamp(p.x, goal.x, curVelX, smoothAmount, dt);
    p.y = SmoothDamp(p.y, goal.y, curVelY, smoothAmount, dt);
    transform().SetPosition(p);
  }
  if (!GameController::IsRunning()) return;
  PlayerController* player = GameController::mainPlayerController.get();
  // Without a player the last growth stays in force, so the view does not jump.
  if (player) additionalFov = AdditionalCameraSize(player->totalBodyParts, GameController::initialBodyParts);
  SetOrthographicSize(currentUnzoomValue + additionalFov + baseFov);
}

float CameraController::orthographicSize() const {
  engine::Camera* camera = myCamera.get();
  return camera ? camera->orthographicSize() : 0.0f;
}

void CameraController::SetOrthographicSize(float size) {
  if (engine::Camera* camera = myCamera.get()) camera->SetOrthographicSize(size);
}

void CameraController::Fadeout(float d) { StartCoroutine(FadeoutCo(d)); }

engine::Routine CameraController::FadeoutCo(float d) {
  float start = orthographicSize();
  float t = 0.0f;
  while (t < 1.0f) {
    // A duration of zero or less finishes in one step; with 2 s and frames of 0.02 s, t grows by
    // 0.01 a frame.
    t += d > 0.0f ? engine::Time::deltaTime() / d : 1.0f;
    SetOrthographicSize(FadeoutSize(start, t));
    co_await engine::NextFrame();
  }
}

engine::Routine CameraController::StartUnzoomCo(float from, float to) {
  float progress = 0.0f;
  while (progress < 1.0f) {
    progress += engine::Time::deltaTime() * 0.5f;
    // The last progress may pass 1, but the ease clamps it, so the value ends exactly at `to`.
    currentUnzoomValue = UnzoomValue(from, to, progress);
    co_await engine::NextFrame();
  }
}

void CameraController::StartUnzoom() { StartCoroutine(StartUnzoomCo(0.0f, static_cast<float>(unzoomExtraFov))); }
void CameraController::EndUnzoom() { StartCoroutine(StartUnzoomCo(static_cast<float>(unzoomExtraFov), 0.0f)); }

void CameraShaker::Awake() {
  isShaking = false;
  instance = this;
  originalPos = transform().localPosition();
}

void CameraShaker::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void CameraShaker::PublicShake(float d, float p) { StartCoroutine(ShakeCo(d, p)); }

void CameraShaker::ForceShake(float d, float p) {
  // ShakeCo returns at once while this flag is set, so it must be cleared first.
  isShaking = false;
  StartCoroutine(ShakeCo(d, p));
}

engine::Routine CameraShaker::ShakeCo(float duration, float shakePower) {
  if (isShaking) co_return;
  isShaking = true;
  originalPos = transform().localPosition();
  float t = 0.0f;
  while (t < duration) {
    t += engine::Time::deltaTime() * decreaseFactor;
    power = ShakePower(shakePower, t, duration);
    engine::Vector3 a = engine::Random::InsideUnitSphere();
    engine::Vector3 b = engine::Random::InsideUnitSphere();
    // Read afresh each frame and written back unchanged, so that the shake moves only x and y.
    float z = transform().localPosition().z;
    transform().SetLocalPosition({originalPos.x + a.x * power, originalPos.y + b.y * power, z});
    co_await engine::NextFrame();
  }
  // The last step still leaves an offset of up to 0.01, hence the explicit return to the rest
  // position.
  transform().SetLocalPosition({originalPos.x, originalPos.y, transform().localPosition().z});
  isShaking = false;
}

void TextureScroller::Awake() { r = GetComponent<engine::SpriteRenderer>(); }

void TextureScroller::Update() {
  engine::SpriteRenderer* renderer = r.get();
  if (!renderer) return;
  float t = static_cast<float>(engine::Time::time());
  renderer->material().SetTextureOffset(engine::kMainTextureProperty, {t / -15.0f, t / -25.0f});
}

void SimpleFollow::Start() { targetToFollow = engine::FindWithTag("PlayerHead"); }

void SimpleFollow::LateUpdate() {
  engine::GameObject* target = targetToFollow.get();
  if (!target) return;
  engine::Vector3 p = target->transform().position();
  transform().SetPosition({p.x, p.y, transform().position().z});
}

}  // namespace arena
