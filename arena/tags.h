#pragma once
// The tags the arena's objects carry, interned once for the per-frame comparisons.

#include "engine/core/tag.h"

namespace arena::tags {

inline const engine::Tag kBorder{"Border"};
inline const engine::Tag kBotBody{"BotBody"};
inline const engine::Tag kBotHead{"BotHead"};
inline const engine::Tag kFood{"Food"};
inline const engine::Tag kGhostFood{"GhostFood"};
inline const engine::Tag kIngameBooster{"IngameBooster"};
inline const engine::Tag kPlayerBody{"PlayerBody"};
inline const engine::Tag kPlayerHead{"PlayerHead"};

}  // namespace arena::tags
