// Placeholders for the parts that need physics, rendering and the saved state;
// replaced as those land.

#include "arena/bot_controller.h"
#include "arena/food_controller.h"
#include "arena/game_controller.h"
#include "arena/player_controller.h"
#include "engine/core/game_object.h"

namespace arena {

void Snake::ApplySkin() {}
int Snake::SkinCount() { return 8; }
void FoodController::ApplySkinLook() {}

}  // namespace arena
