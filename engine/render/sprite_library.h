#pragma once
// Sprites loaded by their path below the asset directory ("sprites/ui/panel.png"),
// each file read once. The manifest assets/sprites/sprites.json gives a file its
// pixels-per-unit, pivot and nine-slice border; files it does not name get the
// defaults (100 pixels per unit, centred pivot, no border).

#include <string>

#include "engine/render/sprite.h"

namespace engine::Sprites {

// Null with an error line naming the file when it cannot be read; a file that
// failed is not tried again until Clear.
SpritePtr Load(const std::string& relativePath);
// A 4×4 white sprite: the plain quad of untextured images and of tinted shapes.
SpritePtr White();
// Forgets every loaded sprite and the manifest (tests, asset reloads).
void Clear();

}  // namespace engine::Sprites
