/*
 * Draws every number from one static PCG32 generator, so each call moves the sequence on for the
 * rest; without InitState it runs from fixed starting values.
 */
#include "engine/core/random.h"

namespace engine::Random {
namespace {

struct Pcg32 {
  uint64_t state = 0x853c49e6748fea9bULL;
  uint64_t increment = 0xda3e39cb94b95bdbULL;

  uint32_t Next() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask matters when rot is 0: a shift by 32 would be undefined, while a shift by 0 leaves
    // the value whole.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
};

Pcg32& Generator() {
  static Pcg32 generator;
  return generator;
}

}  // namespace

void InitState(uint64_t seed) {
  Pcg32& g = Generator();
  g.state = 0;
  // The increment has to be odd for the full period; seed 3 gives 7.
  g.increment = (seed << 1u) | 1u;
  g.Next();
  g.state += seed ^ 0x9e3779b97f4a7c15ULL;
  g.Next();
}

uint32_t NextUInt() { return Generator().Next(); }

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Scales 32 random bits to the span without a division: a draw of 0x80000000 with span 10 gives
  // 5.
  uint64_t scaled = (static_cast<uint64_t>(NextUInt()) * span) >> 32u;
  return static_cast<int>(minInclusive + static_cast<int64_t>(scaled));
}

float Value() {
  // Whole numbers of 24 bits fit a float exactly, so the largest draw gives exactly 1.
  constexpr float kSteps = static_cast<float>((1u << 24u) - 1u);
  return static_cast<float>(NextUInt() >> 8u) / kSteps;
}

float Range(float min, float max) { return min + (max - min) * Value(); }

Vector3 InsideUnitSphere() {
  while (true) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector2 InsideUnitCircle() {
  while (true) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine::Random
