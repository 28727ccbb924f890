#pragma once
// Frame time of the running engine. Scaled values follow the time scale; the
// unscaled ones follow the wall clock of the loop (or the fixed step when headless).

#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  double time = 0.0;          // scaled seconds since start
  double unscaledTime = 0.0;  // real seconds since start
  double sceneLoadTime = 0.0; // `time` when the current scene loaded
  uint64_t frameCount = 0;
  int targetFrameRate = 60;
  float maximumDeltaTime = 1.0f / 3.0f;

  // Advances one frame of `realDelta` seconds.
  void Advance(double realDelta);
};

namespace detail {
extern TimeState* g_time;  // the running engine's clock
}

namespace Time {
inline float deltaTime() { return detail::g_time ? detail::g_time->deltaTime : 0.0f; }
float unscaledDeltaTime();
float timeScale();
// A negative or non-finite scale is refused with a log line.
void SetTimeScale(float scale);
inline double time() { return detail::g_time ? detail::g_time->time : 0.0; }
double unscaledTime();
double timeSinceLevelLoad();
inline uint64_t frameCount() { return detail::g_time ? detail::g_time->frameCount : 0; }
int targetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
}  // namespace Time

}  // namespace engine
