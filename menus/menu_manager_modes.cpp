// MenuManager's game-mode list: the first three catalog modes and the day's event.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "menus/game_mode_item.h"
#include "menus/menu_manager.h"
#include "menus/menu_services.h"
#include "menus/menu_clock.h"

namespace menus {
namespace {

void AddCard(const engine::ObjectTemplate& card, engine::GameObject& content, const data::GameModeData& mode,
             bool isEvent) {
  engine::GameObject& object = engine::Instantiate(card, &content.transform());
  // A template without a GameModeItem still adds its object to the list, just not filled in.
  if (auto* item = object.GetComponent<GameModeItem>()) item->Initialize(mode, isEvent);
}

}  // namespace

void MenuManager::InitilizeModeSelection() {
  if (!modeItem || !modeContent) {
    engine::Log::Warning("The menu has no game-mode cards");
    return;
  }
  const data::GameModeDatabase& catalog = GameModeCatalog();
  // Both lengths are checked before the first card is made, so a short catalog leaves the list
  // empty instead of half filled, and the indexing below stays in range.
  if (catalog.gameModeDatas.size() < data::GameModeDatabase::kRegularModes ||
      catalog.monthlyGameModes.size() < data::GameModeDatabase::kDaysOfMonth) {
    engine::Log::Error("The game-mode catalog is too short for the menu");
    return;
  }
  for (size_t i = 0; i < data::GameModeDatabase::kRegularModes; ++i)
    AddCard(*modeItem, *modeContent, catalog.gameModeDatas[i], false);
  const int day = MenuClock::DayOfMonth();
  // Days count from 1 and the list from 0: day 1 reads entry 0, day 31 entry 30. The entry is only
  // a mode value, which GetGameModeByType turns into the data a card needs.
  data::GameMode event = catalog.monthlyGameModes[static_cast<size_t>(day - 1)];
  AddCard(*modeItem, *modeContent, catalog.GetGameModeByType(event), true);
}

}  // namespace menus
