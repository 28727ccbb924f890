#include "arena/ingame_leaderboard_manager.h"

#include <algorithm>
#include <string>

#include "arena/game_controller.h"
#include "arena/list_item.h"
#include "arena/player_controller.h"
#include "arena/snake.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace arena {

engine::Ref<IngameLeaderboardManager> IngameLeaderboardManager::instance;
int IngameLeaderboardManager::maxItemsInUiList = 10;
int IngameLeaderboardManager::playerRank = 0;
engine::Event<> IngameLeaderboardManager::OnLeaderboardUpdated;

namespace {
const engine::Color kPlayerColor{0.0f, 1.0f, 0.0f, 1.0f};
}  // namespace

void IngameLeaderboardManager::Awake() {
  instance = this;
  UIListItems.clear();
  ResetArrays();
  // Clearing a vector keeps its capacity, so the frequent rebuilds need no new memory for up to
  // 256 snakes.
  snakes.reserve(256);
  leaderboardItemData.reserve(256);
}

void IngameLeaderboardManager::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void IngameLeaderboardManager::Start() {
  engine::GameObject* parent = listItemsParent.get();
  for (int i = 0; i < maxItemsInUiList && listItemPrefab; ++i) {
    engine::GameObject& row = engine::Instantiate(*listItemPrefab, parent ? &parent->transform() : nullptr);
    row.SetName("ListItem-" + std::to_string(i));
    UIListItems.push_back(&row);
    // rows_ runs parallel to UIListItems: the same index means the same row, so both must grow
    // together.
    rows_.push_back(row.GetComponent<ListItem>());
  }
  InvokeRepeating("UpdateLeaderboard", 0.0f, 0.1f, [this] { UpdateLeaderboard(); });
}

void IngameLeaderboardManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::I)) UpdateLeaderboardData();
}

void IngameLeaderboardManager::ResetArrays() {
  snakes.clear();
  leaderboardItemData.clear();
}

void IngameLeaderboardManager::UpdateLeaderboardData() {
  if (engine::Time::timeSinceLevelLoad() < 0.25 || static_cast<int>(UIListItems.size()) < maxItemsInUiList) return;
  ResetArrays();
  for (const engine::Ref<Snake>& ref : Snake::ActiveSnakes()) {
    Snake* snake = ref.get();
    if (!snake || !snake->isActiveAndEnabled()) continue;
    snakes.push_back(ref);
    leaderboardItemData.push_back({snake->GetBodypartsCount(), ref});
  }
  std::sort(leaderboardItemData.begin(), leaderboardItemData.end(),
            [](const LeaderboardItemData& a, const LeaderboardItemData& b) { return a.CompareTo(&b) < 0; });

  // Late in a battle royale fewer snakes than rows remain: the rest stay hidden.
  const size_t rows = std::min(static_cast<size_t>(maxItemsInUiList), UIListItems.size());
  const size_t filled = std::min(rows, leaderboardItemData.size());
  for (size_t i = 0; i < rows; ++i)
    if (engine::GameObject* row = UIListItems[i].get())
      if (row->activeSelf() != (i < filled)) row->SetActive(i < filled);
  for (size_t i = 0; i < filled; ++i) {
    const LeaderboardItemData& entry = leaderboardItemData[i];
    Snake* snake = entry.snake.get();
    if (!snake) continue;
    WriteRow(i, static_cast<int>(i) + 1, *snake, snake->GetBodypartsCount(),
             snake->gameObject().tag().find("Player") != std::string::npos);
  }

  // A player outside the top ten takes the last row, under the row's own number.
  // Membership decides, not the head-up display's score, which lags the list.
  PlayerController* player = GameController::mainPlayerController.get();
  if (filled == static_cast<size_t>(maxItemsInUiList) && filled > 0 && player && !GameController::isGameFinished) {
    const auto listed = leaderboardItemData.begin() + static_cast<std::ptrdiff_t>(filled);
    const bool amongLeaders = std::any_of(leaderboardItemData.begin(), listed,
                                          [player](const LeaderboardItemData& e) { return e.snake.get() == player; });
    if (!amongLeaders) WriteRow(filled - 1, maxItemsInUiList, *player, player->GetBodypartsCount(), true);
  }

  if (!leaderboardItemData.empty()) OnLeaderboardUpdated.Raise();
}

void IngameLeaderboardManager::WriteRow(size_t index, int rank, const Snake& snake, int score, bool isPlayer) {
  ListItem* row = index < rows_.size() ? rows_[index].get() : nullptr;
  if (!row) return;
  // The first three rows take a tier colour if the scene supplies one for that index, the others
  // the default; the player's colour overrides both.
  engine::Color color = index < 3 && index < tierColors.size() ? tierColors[index] : defaultColor;
  if (isPlayer) color = kPlayerColor;
  row->BuildListItemInstance(rank, snake.GetNickname(), score, color);
}

engine::GameObject* IngameLeaderboardManager::GetTopPlayer() const {
  if (leaderboardItemData.empty()) return nullptr;
  Snake* leader = leaderboardItemData.front().snake.get();
  return leader ? &leader->gameObject() : nullptr;
}

// Ranks start at 1; a null or unlisted snake gives -1.
int IngameLeaderboardManager::GetRankByObject(const Snake* snake) const {
  if (!snake) return -1;
  int rank = -1;
  for (size_t i = 0; i < leaderboardItemData.size(); ++i)
    if (leaderboardItemData[i].snake.get() == snake) rank = static_cast<int>(i) + 1;
  return rank;
}

int IngameLeaderboardManager::GetPlayerRank() {
  // Once the player is gone, the rank stored by the last call that still had one is returned, so a
  // dead player's place can still be reported.
  if (PlayerController* player = GameController::mainPlayerController.get()) playerRank = GetRankByObject(player);
  return playerRank;
}

int IngameLeaderboardManager::PlayerRankOrNone() {
  IngameLeaderboardManager* manager = instance.get();
  return manager ? manager->GetPlayerRank() : -1;
}

}  // namespace arena
