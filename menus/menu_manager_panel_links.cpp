// MenuManager's calls into the shop panels: the customization panel, the booster
// shop and the task rows.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/scrollbar.h"
#include "menus/booster_shop.h"
#include "menus/customize_panel.h"
#include "menus/menu_manager.h"
#include "menus/menu_sounds.h"
#include "menus/player_profile_panel.h"
#include "menus/task_item.h"

namespace menus {
namespace {

// Hides a component's object once its closing animation has ended (when it still exists).
template <class T>
std::function<void()> HideWhenDone(const engine::Ref<T>& component) {
  // The callback holds the object, not the component, and tests it only when the animation ends.
  // An empty component gives a callback that does nothing.
  engine::ObjectRef object = component ? engine::ObjectRef(&component->gameObject()) : engine::ObjectRef();
  return [object] {
    if (object) object->SetActive(false);
  };
}

}  // namespace

// Kept apart from Awake's own list because reaching gameObject() needs the full panel types, which
// menu_manager.h only declares forward.
void MenuManager::HideComponentPanels() {
  if (customizePanel) customizePanel->gameObject().SetActive(false);
  if (profilePanel) profilePanel->gameObject().SetActive(false);
  if (boosterShopPanel) boosterShopPanel->gameObject().SetActive(false);
}

void MenuManager::DisplayCustomizePanel() {
  PlayClick();
  if (!customizePanel) {
    engine::Log::Warning("The menu has no customization panel");
    return;
  }
  customizePanel->gameObject().SetActive(true);
  InsideOutPupUpAnimation(customizePanel->transform(), true);
  // Runs on every opening, once the object is active and its animation has been started.
  customizePanel->Initialize();
}

void MenuManager::CloseCustomizePanel() {
  PlayClick();
  if (customizePanel) InsideOutPupUpAnimation(customizePanel->transform(), false, HideWhenDone(customizePanel));
}

void MenuManager::DisplayBoosterPanel() {
  PlayClick();
  if (!boosterShopPanel) {
    engine::Log::Warning("The menu has no booster shop");
    return;
  }
  // Called on every opening while a closed shop is still inactive, before the player sees it.
  boosterShopPanel->OpenBoosterPanel();
  boosterShopPanel->gameObject().SetActive(true);
  engine::Ref<BoosterShop> shop = boosterShopPanel;
  // The scroll bar goes back to its start only when the opening animation ends, 0.3 s later. The
  // shop may be gone by then, so the callback holds a reference and checks each step on the way to
  // the bar.
  InsideOutPupUpAnimation(boosterShopPanel->transform(), true, [shop] {
    engine::ScrollRect* scroll = shop ? shop->boosterScroll.get() : nullptr;
    if (scroll && scroll->horizontalScrollbar()) scroll->horizontalScrollbar()->SetValue(0);
  });
}

void MenuManager::HideBoosterPanel() {
  PlayClick();
  if (boosterShopPanel) InsideOutPupUpAnimation(boosterShopPanel->transform(), false, HideWhenDone(boosterShopPanel));
}

// Start calls this once per saved task, so a scene without the template or the list logs the
// warning as many times as there are tasks.
void MenuManager::CreateTaskItem(const data::TaskData& taskData) {
  if (!taskItemPrefab || !taskContent) {
    engine::Log::Warning("The menu has no task rows");
    return;
  }
  engine::GameObject& row = engine::Instantiate(*taskItemPrefab, &taskContent->transform());
  if (auto* item = row.GetComponent<TaskItem>()) item->Initialize(taskData);
}

}  // namespace menus
