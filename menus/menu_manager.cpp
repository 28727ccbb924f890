#include "menus/menu_manager.h"

#include <cstdio>

#include "api/api_manager.h"
#include "data/save_system.h"
#include "data/skin_manager.h"
#include "data/xp_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/sprite_library.h"
#include "menus/coin_wallet.h"
#include "menus/menu_services.h"
#include "menus/menu_sounds.h"
#include "menus/store_rating.h"
#include "shell/init_manager.h"

namespace menus {
namespace {

data::SaveSystem& Save() { return data::SaveSystem::Instance(); }
// Returns a reference, so a handler that assigns a field changes the very record that the next
// Save writes.
data::GameDatabase& Database() { return Save().gameData().GetGameDatabase(); }
data::Profile& PlayerProfile() { return Save().gameData().GetProfile(); }

void Show(const engine::ObjectRef& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Without a backend client the entry is dropped silently.
void SendGameLog(const std::string& title, const std::string& description) {
  if (api::ApiManager* api = api::ApiManager::Instance()) api->InsertGameLog(title, description);
}

}  // namespace

engine::Ref<MenuManager> MenuManager::Instance;

void MenuManager::Awake() {
  Instance = this;
  engine::Time::SetTimeScale(1.0f);
  if (audioButtons) abAnim = audioButtons->GetComponent<engine::Animator>();
  // Only these five and the component panels are closed here. The about, tasks, skin, loading and
  // quit panels keep the active state the scene gives them.
  for (const engine::ObjectRef& panel : {helpPanel, audioButtons, wheelPanel, modeSelectionPanel, shopPanel})
    Show(panel, false);
  HideComponentPanels();
}

void MenuManager::Start() {
  CoinWallet::Register(*this, {playerMoneyUI, loadingPanel, overlayPanel, moneyPanel, coinPrefab});
  currentXP = Database().xp;
  currentLevel = data::XpManager::GetLevelByXP(currentXP);
  nextLevelXP = data::XpManager::GetNextLevelXP(currentXP);

  data::Profile& profile = PlayerProfile();
  ShowBalance();
  if (playerNameMenu) playerNameMenu->SetText(profile.playerName.str());
  if (playerXPUI) playerXPUI->SetText(std::to_string(currentXP) + "/" + std::to_string(nextLevelXP));
  if (playerLevelUI) playerLevelUI->SetText(std::to_string(currentLevel));
  if (xpBarUI) xpBarUI->SetFillAmount(static_cast<float>(currentXP) / static_cast<float>(nextLevelXP));
  if (menuProfilePicture) {
    if (const data::SkinManager* skins = data::SkinManager::Instance())
      menuProfilePicture->SetSprite(engine::Sprites::Load(skins->GetProfilePicture(profile.avatarID).picture));
  }
  MoveDemoSnakeTo(menuDemoSnakePosition);
  SetLanguage(Database().currentLanguage);
  InitializeTasks();
  InitilizeModeSelection();
}

void MenuManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::S)) {
    Save().Save();
    engine::Log::Info("Save");
  }
#if defined(__ANDROID__)
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Show(applicationClosePanel, true);
#endif
}

void MenuManager::OnDestroy() {
  CoinWallet::Unregister(*this);
  if (Instance.get() == this) Instance.Reset();
}

void MenuManager::LoadGame(data::GameMode gameMode) {
  // A match is on its way: a later tap in the 0.3 s before the scene changes does
  // nothing, so the first choice holds and one event goes out.
  if (matchRequested_) return;
  PlayClick();
  data::GameDatabase& database = Database();
  if (!database.isTutorialShow) {
    database.isTutorialShow = true;
    Save().Save();
    DisplayHelpPanel();
    return;
  }
  matchRequested_ = true;
  SendGameLog("enter_gamemode", "Eneter To GameMode=" + data::EnumName(gameMode));
  StartCoroutine([](data::GameMode mode) -> engine::Routine {
    shell::InitManager::gameMode = mode;
    co_await engine::WaitForSeconds(0.3f);
    engine::Engine::Current().scenes().LoadScene("Game");
  }(gameMode));
}

void MenuManager::InitializeTasks() {
  for (const data::TaskData& task : Save().gameData().GetPlayerActivityDatabase().taskSaveData) CreateTaskItem(task);
}

void MenuManager::ClickOnAudioSettingButton() {
  PlayClick();
  if (isAudioButtonsVisible)
    HideAudioButtons();
  else
    DisplayAudioButtons();
}

void MenuManager::DisplayAudioButtons() {
  Show(audioButtons, true);
  isAudioButtonsVisible = true;
  if (abAnim) abAnim->Play("AudioButtonsIn");
}

void MenuManager::HideAudioButtons() {
  if (abAnim) abAnim->Play("AudioButtonsOut");
  // The object stays active for half a second so that the closing animation can be seen. The menu
  // may be destroyed during that wait, hence the reference that is tested on resuming.
  StartCoroutine([](engine::Ref<MenuManager> self) -> engine::Routine {
    co_await engine::WaitForSeconds(0.5f);
    if (!self) co_return;
    self->isAudioButtonsVisible = false;
    Show(self->audioButtons, false);
  }(this));
}

void MenuManager::OnChangeLanguageButton() {
  ChangeLanguage(Database().currentLanguage == data::Language::English ? data::Language::Farsi
                                                                       : data::Language::English);
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  // LocalizedLabel reads its text only in Start, so labels already on screen change language only
  // when the scene is built again.
  scenes.LoadScene(scenes.activeScene().name);
}

void MenuManager::OpenSkinPanel() { engine::Engine::Current().scenes().LoadScene("Skins"); }

void MenuManager::OnRateButton() { RateTheApp(CurrentAppStore()); }

void MenuManager::OnExitApp() {
  PlayClick();
  engine::Engine::Current().RequestQuit();
}

// For example 3725.9 is cut to 3725 and gives "01:02:05", 90000 (25 hours) gives "01:00:00", and
// -65 gives "00:-01:-05".
std::string MenuManager::ConvertSecondsToTimeString(float seconds) {
  // The components of a time span: whole days dropped, each part truncated towards
  // zero, a negative part written with its sign.
  const long long total = static_cast<long long>(seconds);
  auto part = [](long long value) {
    char text[24];
    std::snprintf(text, sizeof text, value < 0 ? "-%02lld" : "%02lld", value < 0 ? -value : value);
    return std::string(text);
  };
  return part(total / 3600 % 24) + ":" + part(total / 60 % 60) + ":" + part(total % 60);
}

// Nothing refreshes the counter by itself, so code that changes the balance has to call this
// afterwards.
void MenuManager::ShowBalance() {
  if (playerMoneyUI) playerMoneyUI->SetText(std::to_string(PlayerProfile().coin));
}

void MenuManager::SetLoadingPanel(bool shown) { Show(loadingPanel, shown); }

}  // namespace menus
