#pragma once
// The bot spawner's fixed grid of 8 × 8 locations and its release schedule.

#include <string>

#include "engine/math/math.h"

namespace arena {

inline constexpr int kSpawnGridSize = 8;
inline constexpr int kSpawnLocations = kSpawnGridSize * kSpawnGridSize;
inline constexpr float kSpawnEdgeOffset = 15.0f;
inline constexpr float kSpawnSpacing = 22.0f;

// The location at `row` (fixing y) and `column` (fixing x), 15 in from the minimum
// bounds and 22 apart.
engine::Vector3 SpawnGridPoint(int row, int column, float minimumX, float minimumY);
// "SpawnLocation-" and (row + 1) × (column + 1); several locations share a name.
std::string SpawnLocationName(int row, int column);

// The first 11 bots of one spawning call appear at once; each later one waits 0.4 s.
inline constexpr int kImmediateSpawns = 11;
inline constexpr float kSpawnInterval = 0.4f;
inline bool SpawnWaits(int indexInCall) { return indexInCall >= kImmediateSpawns; }

}  // namespace arena
