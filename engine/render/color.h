/*
 * Holds a colour as four floats and converts it from bytes or packed hex and back to SDL's bytes.
 * The channels are not limited on the way in; ToSdl clamps them on the way out.
 */
#pragma once
// A colour with straight (not premultiplied) alpha, each channel in [0, 1].

#include <SDL2/SDL_pixels.h>

#include <algorithm>
#include <cstdint>

namespace engine {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // 0xRRGGBB, opaque.
  static constexpr Color FromHex(uint32_t rgb, float alpha = 1.0f) {
    // Each shift brings one byte to the bottom: 0x1b2a49 gives 27, 42 and 73, each divided by 255.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend constexpr Color operator*(const Color& x, const Color& y) {
    // Tinting works per channel, alpha included, so white leaves the other colour unchanged.
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend constexpr bool operator==(const Color&, const Color&) = default;

  SDL_Color ToSdl() const {
    // Adding 0.5 rounds to the nearest byte where the cast alone would cut off: 0.5 becomes 127.5,
    // then 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(r), byte(g), byte(b), byte(a)};
  }
};

}  // namespace engine
