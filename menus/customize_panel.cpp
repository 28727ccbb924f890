/*
 * Start fills both tabs with buttons made from the skin catalogs, and each button is told its kind
 * and its index in that catalog. Tab switching is separate from this: the tab id is compared with
 * the position of each sub-panel and tab button, which selects the animation and the sprite. The
 * two lists must therefore be in the same order.
 */
#include "menus/customize_panel.h"

#include "data/skin_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite_library.h"
#include "menus/skin_button_controller.h"

namespace menus {

void CustomizePanel::Start() {
  InitsializeUIFoodSkin();
  InitsializeUIPitSkin();
}

void CustomizePanel::InitsializeUIFoodSkin() {
  data::SkinManager* skins = data::SkinManager::Instance();
  // The two tabs are checked separately, so a missing template or parent here leaves the food tab
  // empty while the floor tab can still be built.
  if (!skins || !UIFoodSkinPrefab || !foodSkinContent) {
    engine::Log::Error("The customize panel has no skin catalog or no food button template");
    return;
  }
  // The loop index is handed to the button as the skin's id, so the order of the catalog decides
  // which skin a button stands for.
  for (size_t i = 0; i < skins->availableFoodSkins.size(); ++i) {
    engine::GameObject& button = engine::Instantiate(*UIFoodSkinPrefab, &foodSkinContent->transform());
    if (auto* controller = button.GetComponent<SkinButtonController>())
      controller->Insialize(SkinButtonController::SkinTypes::Food, static_cast<int>(i),
                            engine::Sprites::Load(skins->availableFoodSkins[i].mainIcon));
  }
}

void CustomizePanel::InitsializeUIPitSkin() {
  data::SkinManager* skins = data::SkinManager::Instance();
  if (!skins || !UIPitSkinPrefab || !pitSkinContent) {
    engine::Log::Error("The customize panel has no skin catalog or no floor button template");
    return;
  }
  for (size_t i = 0; i < skins->availableBackgrounds.size(); ++i) {
    engine::GameObject& button = engine::Instantiate(*UIPitSkinPrefab, &pitSkinContent->transform());
    if (auto* controller = button.GetComponent<SkinButtonController>())
      controller->Insialize(SkinButtonController::SkinTypes::Pit, static_cast<int>(i),
                            engine::Sprites::Load(skins->availableBackgrounds[i].icon));
  }
}

void CustomizePanel::Initialize() {
  SelectCustomizePanelByTabID(0);
  SetTabSprites(0);
}

// Every sub-panel gets an animation, not just the one that changes: with two panels and tab 1,
// panel 0 plays "PopOut" and panel 1 "PopIn". An id that matches no panel pops them all out.
void CustomizePanel::SelectCustomizePanelByTabID(int tabID) {
  SetTabSprites(tabID);
  for (size_t i = 0; i < availableSubPanels.size(); ++i) {
    engine::GameObject* panel = availableSubPanels[i].get();
    engine::Animator* animator = panel ? panel->GetComponent<engine::Animator>() : nullptr;
    if (animator) animator->Play(static_cast<int>(i) == tabID ? "PopIn" : "PopOut");
  }
}

void CustomizePanel::SetTabSprites(int tabID) {
  for (size_t i = 0; i < settingTabButtons.size(); ++i) {
    engine::Button* tab = settingTabButtons[i].get();
    // A button's target graphic need not be an image; the cast gives null for other kinds, and
    // such a tab keeps its look.
    auto* image = tab ? dynamic_cast<engine::Image*>(tab->targetGraphic()) : nullptr;
    if (image) image->SetSprite(availableTabSprites[static_cast<int>(i) == tabID ? 0 : 1]);
  }
}

}  // namespace menus
