// Opening and closing the menu's panels with MenuManager's two animations.

#include <string>

#include "api/api_manager.h"
#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "menus/demo_snake.h"
#include "menus/menu_manager.h"
#include "menus/menu_sounds.h"
#include "menus/player_profile_panel.h"

namespace menus {
namespace {

constexpr float kPanelAnimationSeconds = 0.3f;
// Both scales are where an opening starts and where a closing ends; the resting scale is 1.
constexpr float kPopScale = 0.5f;
constexpr float kZoomScale = 1.5f;

void Show(const engine::ObjectRef& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Hides the panel once its closing animation has ended (when it still exists).
std::function<void()> HideWhenDone(const engine::ObjectRef& panel) {
  return [panel] { Show(panel, false); };
}

// A panel the scene did not give the menu: the button says so in the log.
bool Present(const engine::ObjectRef& panel, const char* what) {
  if (!panel) engine::Log::Warning(std::string("The menu has no ") + what);
  return static_cast<bool>(panel);
}

// Turns a typed component reference into an object reference, so that Present and HideWhenDone can
// serve component panels too; an empty one stays empty.
template <class T>
engine::ObjectRef ObjectOf(const engine::Ref<T>& component) {
  return component ? engine::ObjectRef(&component->gameObject()) : engine::ObjectRef();
}

}  // namespace

// An opening pop goes from scale 0.5 to 1 while alpha goes from 0 to 1; a closing zoom goes from 1
// to 1.5 while alpha goes from 1 to 0. The active state is not touched here: callers activate a
// panel before opening it and pass a callback that deactivates it after closing.
void MenuManager::Animate(engine::Transform& panel, bool pupUpIn, float scaleOut, std::function<void()> onComplete) {
  // A new animation replaces one still running on the panel, so that a close tapped
  // just before an open cannot hide the panel once the open has shown it.
  engine::Tweens::Kill(panel.gameObject());
  if (auto* group = panel.gameObject().GetComponent<engine::CanvasGroup>()) {
    // The fade is started on the canvas group and not on the game object, so it has to be stopped
    // separately.
    engine::Tweens::Kill(*group);
    // The start value is set outright, not taken from where an interrupted fade stopped. A close
    // tapped when alpha has reached 0.4 starts again from 1.
    group->SetAlpha(pupUpIn ? 0.0f : 1.0f);
    engine::Ref<engine::CanvasGroup> target(group);
    // The tween reads and writes through a reference that is tested each time, as the group can be
    // destroyed before the fade ends.
    engine::Tweens::To<float>(
        *group, [target] { return target ? target->alpha() : 0.0f; },
        [target](const float& alpha) {
          if (target) target->SetAlpha(alpha);
        },
        pupUpIn ? 1.0f : 0.0f, kPanelAnimationSeconds);
  }
  panel.SetLocalScale(engine::Vector3(pupUpIn ? scaleOut : 1.0f));
  engine::Tween scale = engine::Tweens::Scale(panel, pupUpIn ? 1.0f : scaleOut, kPanelAnimationSeconds);
  // Openings mostly pass no callback, and an empty function must not be attached, since calling
  // one throws.
  if (onComplete) scale.OnComplete(std::move(onComplete));
}

void MenuManager::InsideOutPupUpAnimation(engine::Transform& panel, bool pupUpIn, std::function<void()> onComplete) {
  Animate(panel, pupUpIn, kPopScale, std::move(onComplete));
  if (pupUpIn) engine::Log::Info("True");
}

void MenuManager::OutInsidePupUpAniamtion(engine::Transform& panel, bool pupUpIn, std::function<void()> onComplete) {
  Animate(panel, pupUpIn, kZoomScale, std::move(onComplete));
}

void MenuManager::DisplayHelpPanel() {
  PlayClick();
  if (Present(helpPanel, "help panel")) {
    helpPanel->SetActive(true);
    InsideOutPupUpAnimation(helpPanel->transform(), true);
  }
  // Set even when the scene has no help panel, and also when the slides are opened from their own
  // button. Either way the next LoadGame goes straight to the match.
  data::SaveSystem::Instance().gameData().GetGameDatabase().isTutorialShow = true;
  data::SaveSystem::Instance().Save();
}

void MenuManager::HideHelpPanel() {
  PlayClick();
  // The panel stays active until the animation ends; deactivating it here would make it vanish at
  // once.
  if (helpPanel) InsideOutPupUpAnimation(helpPanel->transform(), false, HideWhenDone(helpPanel));
}

void MenuManager::OpenAboutUsPupUp() {
  if (!Present(aboutUs, "about panel")) return;
  aboutUs->SetActive(true);
  InsideOutPupUpAnimation(aboutUs->transform(), true);
}

void MenuManager::DisplayPlayerProfilePanel() {
  PlayClick();
  if (!Present(ObjectOf(profilePanel), "profile panel")) return;
  // Brought up to date on each opening, before the panel is made active.
  profilePanel->UpdateProfileItemEnabled();
  profilePanel->gameObject().SetActive(true);
  InsideOutPupUpAnimation(profilePanel->transform(), true);
}

void MenuManager::ClosePlayerProfilePanel() {
  PlayClick();
  if (profilePanel)
    InsideOutPupUpAnimation(profilePanel->transform(), false, HideWhenDone(ObjectOf(profilePanel)));
}

void MenuManager::DisplayWheelOfFortunePanel() {
  PlayClick();
  if (!Present(wheelPanel, "wheel of fortune")) return;
  wheelPanel->SetActive(true);
  OutInsidePupUpAniamtion(wheelPanel->transform(), true);
}

void MenuManager::CloseWheelOfFortunePanel() {
  PlayClick();
  if (wheelPanel) OutInsidePupUpAniamtion(wheelPanel->transform(), false, HideWhenDone(wheelPanel));
}

void MenuManager::OpenModeSelectionPanel() {
  PlayClick();
  if (!Present(modeSelectionPanel, "game-mode panel")) return;
  modeSelectionPanel->SetActive(true);
  InsideOutPupUpAnimation(modeSelectionPanel->transform(), true);
}

void MenuManager::CloseModeSelectionPanel() {
  PlayClick();
  if (modeSelectionPanel)
    InsideOutPupUpAnimation(modeSelectionPanel->transform(), false, HideWhenDone(modeSelectionPanel));
}

void MenuManager::DisplayTaskPuup() {
  PlayClick();
  if (!Present(taskPupup, "tasks panel")) return;
  taskPupup->SetActive(true);
  OutInsidePupUpAniamtion(taskPupup->transform(), true);
}

void MenuManager::HideTaskPuup() {
  PlayClick();
  if (taskPupup) OutInsidePupUpAniamtion(taskPupup->transform(), false, HideWhenDone(taskPupup));
}

void MenuManager::DisplaySkinPanel() {
  PlayClick();
  if (!Present(skinShopPanel, "skin shop")) return;
  skinShopPanel->SetActive(true);
  InsideOutPupUpAnimation(skinShopPanel->transform(), true);
  // The main menu is hidden only after the skin shop is known to exist, otherwise a missing shop
  // would leave an empty screen. The single demo snake is shared by both screens and moves along.
  Show(mainMenuPanel, false);
  MoveDemoSnakeTo(skinPanelDemoSnakePosition);
}

// Unlike the other panels this one closes without an animation, because the main menu takes its
// place in the same call. The snake's skin is reset before it returns to its menu position.
void MenuManager::HideSkinPanel() {
  PlayClick();
  Show(skinShopPanel, false);
  Show(mainMenuPanel, true);
  if (demoSnake) demoSnake->ResetDemoSnakeSkin();
  MoveDemoSnakeTo(menuDemoSnakePosition);
}

void MenuManager::DisplayShopPanel() {
  PlayClick();
  if (!Present(shopPanel, "coin shop")) return;
  shopPanel->SetActive(true);
  // Comes after the check above, so the button stays visible when there is no shop to open.
  Show(coinPlus, false);
  if (api::ApiManager* api = api::ApiManager::Instance()) api->InsertGameLog("open_shop_coinPack", "Enter To Buy Coin Panel");
  InsideOutPupUpAnimation(shopPanel->transform(), true);
}

void MenuManager::HideShopPanel() {
  PlayClick();
  // The button returns as soon as the close is tapped, not when the animation ends, and does so
  // even without a shop panel.
  Show(coinPlus, true);
  if (shopPanel) InsideOutPupUpAnimation(shopPanel->transform(), false, HideWhenDone(shopPanel));
}

// Copies the position once and does not attach the snake, so it will not follow if the place moves
// later. With either one missing the snake stays where it is.
void MenuManager::MoveDemoSnakeTo(const engine::ObjectRef& place) {
  if (demoSnake && place) demoSnake->transform().SetPosition(place->transform().position());
}

}  // namespace menus
