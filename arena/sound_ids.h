#pragma once
// The sound effects the arena plays, by id, through the app's effect player.

namespace arena {

namespace SoundId {
inline constexpr int kPickup = 0;
inline constexpr int kGhostFood = 1;
inline constexpr int kBoosterButton = 3;
inline constexpr int kDeathNearby = 4;
inline constexpr int kBoostLoop = 7;
inline constexpr int kBoostStart = 8;
inline constexpr int kClick = 10;
inline constexpr int kTimerWarning = 15;
inline constexpr int kMatchEnd = 16;
}  // namespace SoundId

// Each does nothing when the app's effect player is absent (a bare test scene).
void PlaySound(int id, float volume);
void PlayLoopedSound(int id);
void StopLoopedSound();

}  // namespace arena
