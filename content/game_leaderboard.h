#pragma once
// The match's top-ten list (top right of the screen), its row template and the
// crown that sits on the leader.

#include "engine/core/game_object.h"
#include "engine/core/objects.h"

namespace content {

// One row: rank, name and score.
const engine::ObjectTemplate& LeaderboardRowTemplate();

// The list's plate under the match's canvas, its manager and the crown.
void BuildLeaderboard(engine::GameObject& canvas);

}  // namespace content
