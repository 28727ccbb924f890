#pragma once
// The small curves of the arena: the smooth ease, the interpolation built on it and
// the ping-pong that drives the food's pulse.

namespace arena {

// 3s² − 2s³ for s clamped to [0, 1].
float SmoothEase(float s);
// a + (b − a) × SmoothEase(t).
float SmoothStep(float a, float b, float t);
// Goes 0 → length → 0 as t grows: length − |(t mod 2·length) − length|.
float PingPong(float t, float length);

}  // namespace arena
