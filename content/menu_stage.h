#pragma once
// The ground that the menu scenes ("Menu" and "Skins") stand on: the skin
// catalog's SkinManager, the camera over the menu's backdrop, and the canvas.

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace content::menu {

void BuildSkinManager();
// The main camera, with two soft glows behind the menu.
engine::Camera& BuildCamera();
// The canvas in front of `camera`, laid out for 1280 × 720 and scaled to the window.
engine::GameObject& BuildCanvas(engine::Camera& camera);

}  // namespace content::menu
