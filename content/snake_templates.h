#pragma once
// The snakes of the "Game" scene: the player's head, the bot looks, their body
// segments and the bots' target marker.

#include <vector>

#include "engine/core/objects.h"

namespace content {

const engine::ObjectTemplate& PlayerSegmentTemplate();
const engine::ObjectTemplate& BotSegmentTemplate();
// The bot looks the spawner draws from; each with its forward sensor.
const std::vector<const engine::ObjectTemplate*>& BotTemplates();
const engine::ObjectTemplate& BotTargetTemplate();

// The player's snake, placed in the scene: head, light, boost glow, magnet circle
// and shield.
engine::GameObject& BuildPlayer();

}  // namespace content
