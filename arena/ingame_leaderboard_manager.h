#pragma once
// The in-match top-ten list and the arena's source of rankings: the leader's score
// for the minimum start length, the player's rank at death and at the end, the
// crown's leader. Refreshed every 0.1 s of scaled time once the scene is 0.25 s old;
// until the first refresh every rank query answers -1.
//
// A refresh reuses its buffers and rewrites only the labels whose text changed, so
// it allocates nothing in a steady match.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/objects.h"
#include "engine/render/color.h"

namespace arena {

class ListItem;
class Snake;

class IngameLeaderboardManager : public engine::Component {
 public:
  struct LeaderboardItemData {
    int score = 0;
    engine::Ref<Snake> snake;
    // 1 when `other` is missing, else other's score minus this one's: higher first.
    int CompareTo(const LeaderboardItemData* other) const { return other ? other->score - score : 1; }
  };

  static engine::Ref<IngameLeaderboardManager> instance;
  static int maxItemsInUiList;
  // The player's last computed rank (1-based; -1 when not listed); outlives matches.
  static int playerRank;
  // Raised after each complete refresh.
  static engine::Event<> OnLeaderboardUpdated;

  // Scene data.
  engine::ObjectRef listItemsParent;
  const engine::ObjectTemplate* listItemPrefab = nullptr;
  std::vector<engine::Color> tierColors;  // rows 1, 2 and 3
  engine::Color defaultColor = engine::Color::White();

  std::vector<engine::Ref<Snake>> snakes;
  // Sorted, highest score first.
  std::vector<LeaderboardItemData> leaderboardItemData;
  std::vector<engine::ObjectRef> UIListItems;

  virtual void UpdateLeaderboard() { UpdateLeaderboardData(); }
  void UpdateLeaderboardData();
  void ResetArrays();
  // The leader's object; none before the first refresh.
  engine::GameObject* GetTopPlayer() const;
  int GetRankByObject(const Snake* snake) const;
  // Stores the living player's rank and returns the stored value.
  int GetPlayerRank();
  // The player's rank through the scene's list; -1 without one.
  static int PlayerRankOrNone();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Writes row `index` (0-based); rows are looked up once, when made.
  void WriteRow(size_t index, int rank, const Snake& snake, int score, bool isPlayer);

  std::vector<engine::Ref<ListItem>> rows_;
};

}  // namespace arena
