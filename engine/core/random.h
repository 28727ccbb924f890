#pragma once
// The one seedable random generator of the program (a PCG32 stream), so that a
// seeded headless run repeats exactly.

#include <cstdint>

#include "engine/math/math.h"

namespace engine::Random {

void InitState(uint64_t seed);

// A whole number in [minInclusive, maxExclusive); answers minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// A float in [min, max], both ends included.
float Range(float min, float max);
// A float in [0, 1], both ends included.
float Value();
// A point inside (or on) the unit sphere.
Vector3 InsideUnitSphere();
// A point inside (or on) the unit circle.
Vector2 InsideUnitCircle();

uint32_t NextUInt();

}  // namespace engine::Random
