#pragma once
// The arena's source of rankings. Until the in-match list and its rows are built
// this keeps no entries, so every rank query answers -1, as the real list does
// before its first refresh.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace arena {

class Snake;

class IngameLeaderboardManager : public engine::Component {
 public:
  struct LeaderboardItemData {
    int score = 0;
    engine::Ref<Snake> snake;
  };

  static engine::Ref<IngameLeaderboardManager> instance;
  // The player's last computed rank (1-based; -1 when not listed); outlives matches.
  static int playerRank;

  // Sorted, highest score first.
  std::vector<LeaderboardItemData> leaderboardItemData;

  int GetRankByObject(const Snake* snake) const;
  // Stores the living player's rank and returns the stored value.
  int GetPlayerRank();
  // The player's rank through the scene's list; -1 without one.
  static int PlayerRankOrNone();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace arena
