// MenuManager's calls into the shop panels: the customization panel, the booster
// shop and the task rows.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "menus/menu_manager.h"
#include "menus/menu_sounds.h"
#include "menus/player_profile_panel.h"

namespace menus {

void MenuManager::HideComponentPanels() {
  if (profilePanel) profilePanel->gameObject().SetActive(false);
}

void MenuManager::DisplayCustomizePanel() {
  PlayClick();
  engine::Log::Warning("The menu has no customization panel");
}

void MenuManager::CloseCustomizePanel() { PlayClick(); }

void MenuManager::DisplayBoosterPanel() {
  PlayClick();
  engine::Log::Warning("The menu has no booster shop");
}

void MenuManager::HideBoosterPanel() { PlayClick(); }

void MenuManager::CreateTaskItem(const data::TaskData& /*taskData*/) {
  if (!taskItemPrefab || !taskContent) {
    engine::Log::Warning("The menu has no task rows");
    return;
  }
  engine::Instantiate(*taskItemPrefab, &taskContent->transform());
}

}  // namespace menus
