/*
 * Computes sizes and amplitudes from plain numbers, without any state.
 */
#include "arena/camera_curves.h"

#include "arena/easing.h"
#include "engine/math/math.h"

namespace arena {

float AdditionalCameraSize(int playerSegments, int initialSegments) {
  // The cast comes before the division, so growth is gradual: 30 extra segments give 0.4, and 750
  // or more give 10.
  return engine::Mathf::Clamp(static_cast<float>(playerSegments - initialSegments) / 75.0f, 0.0f, 10.0f);
}

float FadeoutSize(float startSize, float progress) {
  return startSize + engine::Mathf::Clamp01(progress) * kFadeoutExtraSize;
}

float UnzoomValue(float from, float to, float progress) {
  float e = SmoothEase(progress);
  return to * e + from * (1.0f - e);
}

float ShakePower(float power, float elapsed, float duration) {
  // A duration of zero or less counts as finished.
  float e = SmoothEase(duration > 0.0f ? elapsed / duration : 1.0f);
  return 0.01f * e + power * (1.0f - e);
}

}  // namespace arena
