// Placeholders for the parts that need physics, rendering and the saved state;
// replaced as those land.

#include "arena/bot_controller.h"
#include "arena/camera_controller.h"
#include "arena/food_controller.h"
#include "arena/game_controller.h"
#include "arena/player_controller.h"
#include "engine/core/game_object.h"

namespace arena {

namespace {
float g_cameraSize = 12.0f;
}

void Snake::ApplySkin() {}
int Snake::SkinCount() { return 8; }
engine::Vector3 PlayerController::PointerInArena() const { return engine::Vector3(0.0f); }
float PlayerController::CameraDepth() const { return -10.0f; }
void FoodController::ApplySkinLook() {}
float CameraController::orthographicSize() const { return g_cameraSize; }
void CameraController::SetOrthographicSize(float size) { g_cameraSize = size; }
float CameraController::ReadCameraSize() const { return g_cameraSize; }

}  // namespace arena
