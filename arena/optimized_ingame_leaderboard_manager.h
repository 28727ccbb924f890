#pragma once
// A second top-ten list that keeps a register of snakes instead of searching the
// scene: snakes join when created and leave when they die. It refreshes every
// `updateInterval` seconds, skips a refresh while the total score has hardly moved,
// fills only as many rows as there are snakes and shows the player's real position
// in the last row. Nothing else reads it; the arena's rankings come from
// IngameLeaderboardManager.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/objects.h"
#include "engine/render/color.h"

namespace arena {

class ListItem;
class Snake;

class OptimizedIngameLeaderboardManager : public engine::Component {
 public:
  class LeaderboardItemData {
   public:
    LeaderboardItemData(int newScore, Snake* newSnake);

    int score = 0;
    engine::Ref<Snake> snake;
    // Taken when the entry is made, or at the first refresh that finds the snake
    // named: snakes register before their nickname is given.
    std::string cachedNickname;

    void UpdateScore();
    int CompareTo(const LeaderboardItemData* other) const { return other ? other->score - score : 1; }
  };
  using Entry = std::shared_ptr<LeaderboardItemData>;

  static engine::Ref<OptimizedIngameLeaderboardManager> instance;
  static int maxItemsInUiList;
  static int playerRank;
  static engine::Event<> OnLeaderboardUpdated;

  // Scene data.
  engine::ObjectRef listItemsParent;
  const engine::ObjectTemplate* listItemPrefab = nullptr;
  float updateInterval = 0.5f;
  bool enableSmartUpdate = true;
  std::vector<engine::Color> tierColors;
  engine::Color defaultColor = engine::Color::White();

  std::vector<engine::Ref<Snake>> registeredSnakes;
  std::vector<Entry> leaderboardItemData;  // in order of registration
  std::vector<Entry> sortedData;           // as the last refresh sorted them
  std::vector<engine::Ref<ListItem>> cachedListItems;
  engine::RoutineHandle updateCoroutine;
  int lastUpdateFrame = -1;
  int lastTotalScore = -1;

  void RegisterSnake(Snake* snake);
  void UnregisterSnake(Snake* snake);
  void UpdateLeaderboardData();
  void ForceRefresh();
  engine::GameObject* GetTopPlayer() const;
  int GetRankByObject(const Snake* snake) const;
  int GetPlayerRank();
  int GetPlayerActualRank() const;
  engine::Color GetTierColor(int position) const;

  // The scene's register, or none.
  static OptimizedIngameLeaderboardManager* Current() { return instance.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine UpdateLoop();
  engine::Routine InitialRegistration();
  bool IsRegistered(const Snake* snake) const;
  // Sums the living entries' scores against the previous test's sum.
  bool ChangedSignificantly();
};

}  // namespace arena
