/*
 * Ranks the registered snakes by segment count and writes the result into rows that are created
 * once. Start launches a repeating refresh and a one-off registration of the snakes already
 * active; after that, snakes enter and leave through RegisterSnake and UnregisterSnake. A refresh
 * drops entries whose snake is gone, may stop early when the total has hardly changed, then
 * rescores, sorts, fills the rows and raises OnLeaderboardUpdated. The rank queries read
 * sortedData, so they answer as of the last sort and not from the current lengths.
 */
#include "arena/optimized_ingame_leaderboard_manager.h"

#include <algorithm>
#include <cstdlib>

#include "arena/game_controller.h"
#include "arena/list_item.h"
#include "arena/player_controller.h"
#include "arena/snake.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace arena {

engine::Ref<OptimizedIngameLeaderboardManager> OptimizedIngameLeaderboardManager::instance;
int OptimizedIngameLeaderboardManager::maxItemsInUiList = 10;
int OptimizedIngameLeaderboardManager::playerRank = 0;
engine::Event<> OptimizedIngameLeaderboardManager::OnLeaderboardUpdated;

namespace {
const engine::Color kPlayerColor{0.0f, 1.0f, 0.0f, 1.0f};
bool IsPlayer(const Snake& snake) { return snake.gameObject().tag().find("Player") != std::string::npos; }
}  // namespace

OptimizedIngameLeaderboardManager::LeaderboardItemData::LeaderboardItemData(int newScore, Snake* newSnake)
    : score(newScore), snake(newSnake), cachedNickname(newSnake ? newSnake->GetNickname() : "Unknown") {}

void OptimizedIngameLeaderboardManager::LeaderboardItemData::UpdateScore() {
  Snake* s = snake.get();
  if (!s) return;
  score = s->GetBodypartsCount();
  if (cachedNickname.empty()) cachedNickname = s->GetNickname();
}

void OptimizedIngameLeaderboardManager::Awake() {
  instance = this;
  registeredSnakes.reserve(256);
  leaderboardItemData.reserve(256);
  sortedData.reserve(256);
  cachedListItems.clear();
  engine::GameObject* parent = listItemsParent.get();
  // Row i shows place i + 1. The rows are made here once, so raising maxItemsInUiList later adds
  // none; the refresh therefore also limits itself to cachedListItems.size().
  for (int i = 0; i < maxItemsInUiList && listItemPrefab; ++i) {
    engine::GameObject& row = engine::Instantiate(*listItemPrefab, parent ? &parent->transform() : nullptr);
    row.SetName("ListItem-" + std::to_string(i));
    cachedListItems.push_back(row.GetComponent<ListItem>());
  }
}

void OptimizedIngameLeaderboardManager::Start() {
  updateCoroutine = StartCoroutine(UpdateLoop());
  StartCoroutine(InitialRegistration());
}

void OptimizedIngameLeaderboardManager::OnDestroy() {
  StopCoroutine(updateCoroutine);
  if (instance.get() == this) instance.Reset();
}

engine::Routine OptimizedIngameLeaderboardManager::UpdateLoop() {
  // Copied once: a later change of updateInterval does not reach the running loop.
  const float interval = updateInterval;
  for (;;) {
    if (engine::Time::timeSinceLevelLoad() > 0.25) UpdateLeaderboardData();
    co_await engine::WaitForSeconds(interval);
  }
}

engine::Routine OptimizedIngameLeaderboardManager::InitialRegistration() {
  co_await engine::WaitForSeconds(0.1);
  // Snakes created before Awake set the instance found no board to join. Those that did join are
  // skipped by RegisterSnake's duplicate test.
  for (const engine::Ref<Snake>& ref : Snake::ActiveSnakes()) RegisterSnake(ref.get());
  UpdateLeaderboardData();
}

bool OptimizedIngameLeaderboardManager::IsRegistered(const Snake* snake) const {
  const engine::Ref<Snake> ref(snake);
  return std::find(registeredSnakes.begin(), registeredSnakes.end(), ref) != registeredSnakes.end();
}

void OptimizedIngameLeaderboardManager::RegisterSnake(Snake* snake) {
  if (!snake || IsRegistered(snake)) return;
  // Both lists gain one entry per snake and must stay in step: the duplicate test reads
  // registeredSnakes, the scores come from leaderboardItemData.
  registeredSnakes.push_back(snake);
  leaderboardItemData.push_back(std::make_shared<LeaderboardItemData>(snake->GetBodypartsCount(), snake));
}

void OptimizedIngameLeaderboardManager::UnregisterSnake(Snake* snake) {
  if (!snake || !IsRegistered(snake)) return;
  const engine::Ref<Snake> ref(snake);
  std::erase(registeredSnakes, ref);
  // A snake has at most one entry, so the search ends at the first match. sortedData still shares
  // the entry until the next sort.
  for (size_t i = leaderboardItemData.size(); i-- > 0;)
    if (leaderboardItemData[i]->snake == ref) {
      leaderboardItemData.erase(leaderboardItemData.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
}

bool OptimizedIngameLeaderboardManager::ChangedSignificantly() {
  int total = 0;
  for (const Entry& entry : leaderboardItemData)
    if (Snake* s = entry->snake.get()) total += s->GetBodypartsCount();
  const int previous = lastTotalScore;
  // Stored on every test, even one that finds no change, so the next test compares with this sum.
  // From 100, a total of 102 does not count as changed and 103 does.
  lastTotalScore = total;
  return std::abs(total - previous) > 2;
}

void OptimizedIngameLeaderboardManager::UpdateLeaderboardData() {
  const int frame = static_cast<int>(engine::Time::frameCount());
  // One pass per frame: a second call in the same frame, ForceRefresh included, returns here.
  if (lastUpdateFrame == frame) return;
  lastUpdateFrame = frame;

  std::erase_if(registeredSnakes, [](const engine::Ref<Snake>& s) { return !s; });
  for (size_t i = leaderboardItemData.size(); i-- > 0;)
    if (!leaderboardItemData[i]->snake)
      leaderboardItemData.erase(leaderboardItemData.begin() + static_cast<std::ptrdiff_t>(i));

  if (leaderboardItemData.empty()) return;
  if (enableSmartUpdate && !ChangedSignificantly()) return;

  for (const Entry& entry : leaderboardItemData) entry->UpdateScore();
  sortedData.assign(leaderboardItemData.begin(), leaderboardItemData.end());
  // CompareTo gives other minus own, so the higher score comes first: 30 against 20 gives -10.
  // Scores must be updated before this, as the comparison reads the stored values; equal scores
  // have no fixed order.
  std::sort(sortedData.begin(), sortedData.end(), [](const Entry& a, const Entry& b) { return a->CompareTo(b.get()) < 0; });

  const size_t count = std::min({static_cast<size_t>(maxItemsInUiList), sortedData.size(), cachedListItems.size()});
  for (size_t p = 0; p < count; ++p) {
    const LeaderboardItemData& entry = *sortedData[p];
    ListItem* row = cachedListItems[p].get();
    if (!row) continue;
    Snake* snake = entry.snake.get();
    engine::Color color = snake && IsPlayer(*snake) ? kPlayerColor : GetTierColor(static_cast<int>(p));
    row->BuildListItemInstance(static_cast<int>(p) + 1, entry.cachedNickname, entry.score, color);
  }

  PlayerController* player = GameController::mainPlayerController.get();
  if (!GameController::isGameFinished && player) {
    // The player counts as shown when among the first maxItemsInUiList - 1 entries. With 10,
    // places 1 to 9 pass; from place 10 on, the last row, index 9, is rewritten with the player's
    // real rank and current length.
    const size_t leaders = std::min(static_cast<size_t>(std::max(maxItemsInUiList - 1, 0)), sortedData.size());
    bool amongLeaders = false;
    for (size_t p = 0; p < leaders; ++p) amongLeaders |= sortedData[p]->snake.get() == player;
    if (!amongLeaders && !cachedListItems.empty()) {
      size_t last = std::min(static_cast<size_t>(maxItemsInUiList), cachedListItems.size()) - 1;
      if (ListItem* row = cachedListItems[last].get())
        row->BuildListItemInstance(GetPlayerActualRank(), player->GetNickname(), player->GetBodypartsCount(),
                                   kPlayerColor);
    }
  }

  OnLeaderboardUpdated.Raise();
}

void OptimizedIngameLeaderboardManager::ForceRefresh() {
  enableSmartUpdate = false;
  UpdateLeaderboardData();
  enableSmartUpdate = true;
}

engine::GameObject* OptimizedIngameLeaderboardManager::GetTopPlayer() const {
  if (sortedData.empty()) return nullptr;
  Snake* leader = sortedData.front()->snake.get();
  return leader ? &leader->gameObject() : nullptr;
}

int OptimizedIngameLeaderboardManager::GetRankByObject(const Snake* snake) const {
  if (!snake) return -1;
  const engine::Ref<Snake> ref(snake);
  for (size_t i = 0; i < sortedData.size(); ++i)
    if (sortedData[i]->snake == ref) return static_cast<int>(i) + 1;
  return -1;
}

int OptimizedIngameLeaderboardManager::GetPlayerRank() {
  // Without a player the last stored rank is returned, so it outlasts the player's object.
  if (PlayerController* player = GameController::mainPlayerController.get()) playerRank = GetRankByObject(player);
  return playerRank;
}

int OptimizedIngameLeaderboardManager::GetPlayerActualRank() const {
  PlayerController* player = GameController::mainPlayerController.get();
  if (!player) return -1;
  int rank = GetRankByObject(player);
  // A player missing from the last sort ranks behind its entries: with 12 entries, 13.
  return rank > 0 ? rank : static_cast<int>(sortedData.size()) + 1;
}

engine::Color OptimizedIngameLeaderboardManager::GetTierColor(int position) const {
  if (position >= 0 && position < static_cast<int>(tierColors.size())) return tierColors[static_cast<size_t>(position)];
  return defaultColor;
}

}  // namespace arena
