#include "arena/ingame_leaderboard_manager.h"

#include "arena/game_controller.h"
#include "arena/player_controller.h"

namespace arena {

engine::Ref<IngameLeaderboardManager> IngameLeaderboardManager::instance;
int IngameLeaderboardManager::playerRank = 0;

void IngameLeaderboardManager::Awake() { instance = this; }

void IngameLeaderboardManager::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

int IngameLeaderboardManager::GetRankByObject(const Snake* snake) const {
  int rank = -1;
  for (size_t i = 0; i < leaderboardItemData.size(); ++i)
    if (leaderboardItemData[i].snake.get() == snake) rank = static_cast<int>(i) + 1;
  return rank;
}

int IngameLeaderboardManager::GetPlayerRank() {
  if (PlayerController* player = GameController::mainPlayerController.get()) playerRank = GetRankByObject(player);
  return playerRank;
}

int IngameLeaderboardManager::PlayerRankOrNone() {
  IngameLeaderboardManager* manager = instance.get();
  return manager ? manager->GetPlayerRank() : -1;
}

}  // namespace arena
