#pragma once
// How the arena camera's size and shake change over time and with the player's length.

namespace arena {

// Size added for the player's length: one unit per 75 segments above the mode's
// start length, clamped to 0 … 10.
float AdditionalCameraSize(int playerSegments, int initialSegments);

// The fade-out's size after `progress` (scaled time / duration): s0 + 3.5 × clamp01.
float FadeoutSize(float startSize, float progress);
inline constexpr float kFadeoutExtraSize = 3.5f;

// The unzoom booster's added size at `progress` (half the scaled seconds since it
// began, so the ease lasts 2 s).
float UnzoomValue(float from, float to, float progress);
inline constexpr float kUnzoomExtraSize = 6.0f;

// The shake amplitude `elapsed` seconds into a shake: from `power` down to 0.01.
float ShakePower(float power, float elapsed, float duration);

}  // namespace arena
