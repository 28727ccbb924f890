#pragma once
// The controller of the "Menu" scene: the header (coins, name, level, experience,
// avatar), the task and game-mode lists, opening and closing every panel with one of
// two shared animations, the start of a match, the language switch, the store's
// rating page. It gives the coin wallet (CoinWallet) the menu's coin counter, waiting
// overlay and flying-coin places. Every other menu component reaches it through
// `Instance`; it lives as long as the menu scene.
//
// The panels of the menu are components of their own, each in its own header:
// CustomizePanel (Initialize), BoosterShop (OpenBoosterPanel, boosterScroll),
// TaskItem (Initialize with a task), PlayerProfilePanel and DemoSnake.

#include <functional>
#include <string>

#include "data/game_enums.h"
#include "data/player_records.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/objects.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"

namespace menus {

class CustomizePanel;
class PlayerProfilePanel;
class BoosterShop;
class DemoSnake;

class MenuManager : public engine::Component {
 public:
  // The menu scene's controller; none outside the menu.
  static engine::Ref<MenuManager> Instance;

  // Scene data.
  engine::ObjectRef overlayPanel;  // parent of the wallet's flying coins
  engine::ObjectRef moneyPanel;    // where the flying coins go
  const engine::ObjectTemplate* coinPrefab = nullptr;
  engine::ObjectRef coinPlus;  // opens the shop; hidden while the shop is open
  engine::ObjectRef mainMenuPanel;
  engine::ObjectRef applicationClosePanel;
  engine::ObjectRef loadingPanel;  // full-screen wait overlay
  engine::ObjectRef aboutUs;
  engine::ObjectRef helpPanel;
  engine::ObjectRef wheelPanel;
  engine::ObjectRef shopPanel;
  engine::Ref<CustomizePanel> customizePanel;
  engine::Ref<PlayerProfilePanel> profilePanel;
  engine::Ref<BoosterShop> boosterShopPanel;
  engine::Ref<DemoSnake> demoSnake;
  engine::ObjectRef menuDemoSnakePosition;
  engine::Ref<engine::Text> playerNameMenu;
  engine::Ref<engine::Text> playerMoneyUI;  // the coin counter
  engine::Ref<engine::Text> playerXPUI;     // experience "/" next threshold
  engine::Ref<engine::Text> playerLevelUI;
  engine::Ref<engine::Image> xpBarUI;
  engine::Ref<engine::Image> menuProfilePicture;
  engine::ObjectRef audioButtons;  // the music and sound switches
  engine::ObjectRef modeSelectionPanel;
  const engine::ObjectTemplate* modeItem = nullptr;  // one game-mode card
  engine::ObjectRef modeContent;
  const engine::ObjectTemplate* taskItemPrefab = nullptr;  // one task row
  engine::ObjectRef taskPupup;
  engine::ObjectRef taskContent;
  engine::ObjectRef skinShopPanel;
  engine::ObjectRef skinPanelDemoSnakePosition;

  // The level computed before the first frame.
  int currentLevel = 0;

  // Starts a match in `gameMode`; on a fresh state it shows the help slides instead.
  // Once a match is on its way, a later call does nothing.
  void LoadGame(data::GameMode gameMode);

  // Panels.
  void DisplayHelpPanel();
  void HideHelpPanel();
  void OpenAboutUsPupUp();
  void DisplayCustomizePanel();
  void CloseCustomizePanel();
  void DisplayPlayerProfilePanel();
  void ClosePlayerProfilePanel();
  void DisplayWheelOfFortunePanel();
  void CloseWheelOfFortunePanel();
  void OpenModeSelectionPanel();
  void CloseModeSelectionPanel();
  void DisplayBoosterPanel();
  void HideBoosterPanel();
  void DisplayTaskPuup();
  void HideTaskPuup();
  void DisplaySkinPanel();
  void HideSkinPanel();
  void DisplayShopPanel();
  void HideShopPanel();

  // The two panel animations, 0.3 s each. Pop: scale 0.5 <-> 1; zoom: 1.5 <-> 1;
  // both fade the panel's canvas group when it has one. `onComplete` runs when the
  // scale tween ends.
  void InsideOutPupUpAnimation(engine::Transform& panel, bool pupUpIn, std::function<void()> onComplete = {});
  void OutInsidePupUpAniamtion(engine::Transform& panel, bool pupUpIn, std::function<void()> onComplete = {});

  void ClickOnAudioSettingButton();
  void DisplayAudioButtons();
  void HideAudioButtons();
  bool audioButtonsVisible() const { return isAudioButtonsVisible; }

  // Switches between English and Farsi and reloads the scene.
  void OnChangeLanguageButton();
  // Loads the scene "Skins".
  void OpenSkinPanel();
  void OnRateButton();
  void OnExitApp();

  // "hh:mm:ss" of a duration; whole days are dropped.
  static std::string ConvertSecondsToTimeString(float seconds);

  // Shows or hides the full-screen waiting overlay (the wallet's and the profile's).
  void SetLoadingPanel(bool shown);

  // A task row at the end of the task list.
  void CreateTaskItem(const data::TaskData& taskData);
  // The four game-mode cards.
  void InitilizeModeSelection();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitializeTasks();
  void HideComponentPanels();
  void ShowBalance();
  void MoveDemoSnakeTo(const engine::ObjectRef& place);
  void Animate(engine::Transform& panel, bool pupUpIn, float scaleOut, std::function<void()> onComplete);

  engine::Ref<engine::Animator> abAnim;
  bool isAudioButtonsVisible = false;
  bool matchRequested_ = false;
  int currentXP = 0;
  int nextLevelXP = 0;
};

}  // namespace menus
