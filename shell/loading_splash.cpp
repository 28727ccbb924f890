/*
 * Drives the start-up from the version check to "Menu". Start and a retry both reset the screen
 * and call the panel's CheckUpdate, which later calls back FetchData or ApiFail. FetchData
 * launches Synchronise, which runs SynchroniseSteps and turns a failure into the retry panel. The
 * order of the steps matters: the account comes first, then the first-run set-up, then the menu.
 */
#include "shell/loading_splash.h"

#include <exception>
#include <stdexcept>

#include "api/api_manager.h"
#include "api/game_log_events.h"
#include "data/save_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/tween.h"
#include "shell/force_update_panel.h"
#include "shell/init_manager.h"

namespace shell {
namespace {

// The live backend client; its absence ends the routine like a failed step.
const api::ApiManager& Backend() {
  const api::ApiManager* manager = api::ApiManager::Instance();
  if (!manager) throw std::runtime_error("No ApiManager: the backend cannot be reached");
  return *manager;
}

}  // namespace

void LoadingSplash::Start() {
  ShowLoading();
  if (ForceUpdatePanel* panel = forceUpdatePanel.get()) panel->CheckUpdate();
}

void LoadingSplash::OnRetryButton() {
  ShowLoading();
  if (ForceUpdatePanel* panel = forceUpdatePanel.get()) panel->CheckUpdate();
}

void LoadingSplash::ShowLoading() {
  if (engine::Text* text = loadingText.get()) text->SetText("0%");
  if (engine::Image* bar = loadingBar.get()) bar->SetFillAmount(0.0f);
  // The bar creeps to 10% during the version check; the synchronisation then aims for 50%, and the
  // end of it for 100%.
  BarTo(0.1f);
  if (engine::GameObject* retry = retryPanel.get()) retry->SetActive(false);
  if (engine::GameObject* loading = loadingPanel.get()) loading->SetActive(true);
}

void LoadingSplash::ApiFail() {
  if (engine::GameObject* retry = retryPanel.get()) retry->SetActive(true);
  if (engine::GameObject* loading = loadingPanel.get()) loading->SetActive(false);
}

// Moves the bar towards `target` over half a second, with the label following the fill on each
// update. The cast drops the fraction, so a fill of 0.456 reads "45%".
void LoadingSplash::BarTo(float target) {
  engine::Image* bar = loadingBar.get();
  if (!bar) return;
  engine::Ref<engine::Image> filled = bar;
  engine::Ref<engine::Text> label = loadingText;
  engine::Tweens::To<float>(
      *bar, [filled] { return filled->fillAmount(); }, [filled](const float& v) { filled->SetFillAmount(v); }, target,
      kBarStepSeconds)
      .OnUpdate([filled, label] {
        if (engine::Text* text = label.get())
          text->SetText(std::to_string(static_cast<int>(filled->fillAmount() * 100.0f)) + "%");
      });
}

void LoadingSplash::FetchData() { Synchronise().Forget(); }

// Nothing awaits this task, so exceptions are caught here. `ok` is still false after one, which
// makes a missing backend end in the retry panel just like a step that returned false.
engine::Task<> LoadingSplash::Synchronise() {
  engine::Ref<LoadingSplash> self = this;
  bool ok = false;
  try {
    ok = co_await SynchroniseSteps();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Start-up synchronisation failed: ") + e.what());
  }
  // The screen may have been destroyed during the await, hence the test of `self`.
  if (!ok && self) self->ApiFail();
}

engine::Task<bool> LoadingSplash::SynchroniseSteps() {
  engine::Ref<LoadingSplash> self = this;
  BarTo(0.5f);
  // A scene change that takes this screen away ends the routine quietly.
  auto gone = [&self] { return !self; };
  data::SaveSystem& save = data::SaveSystem::Instance();

  // Without a token the player is registered first; with one, registration is skipped and the
  // known profile is refreshed.
  if (Backend().gameToken().empty()) {
    api::InsertProfileState state = co_await Backend().InsertProfile();
    // True means "no retry panel is due", not that the steps were completed.
    if (gone()) co_return true;
    switch (state) {
      case api::InsertProfileState::NoError:
        engine::Log::Info("InserProfile For First Time");
        // A new account starts from reset local data. The profile is requested after the coin
        // grant so that it can reflect the 50 coins, and the save is written only when both calls
        // succeeded.
        save.ResetData();
        if (!co_await Backend().IncreaseCoin(kWelcomeCoins)) co_return false;
        if (!co_await Backend().GetProfile()) co_return false;
        save.Save();
        break;
      case api::InsertProfileState::AllreadyExist:
        if (!co_await Backend().GetProfile()) co_return false;
        engine::Log::Info("get info");
        // The result is not tested, so a failure reported here does not stop the start-up; the
        // profile is then requested once more.
        co_await Backend().GetExtraInfo();
        if (!co_await Backend().GetProfile()) co_return false;
        save.Save();
        break;
      case api::InsertProfileState::Error:
      // An unknown state is treated as an error and leads to the retry panel.
      default:
        engine::Log::Info("InserProfile");
        co_return false;
    }
  } else {
    if (!co_await Backend().IncreaseRemindingCoin()) co_return false;
    co_await Backend().InsertExtraInfo();
    if (!co_await Backend().GetProfile()) co_return false;
  }
  if (gone()) co_return true;

  if (InitManager* init = InitManager::Instance.get()) init->FirstTimeInit();
  else engine::Log::Error("No InitManager: the first-run set-up is skipped");
  BarTo(0.8f);
  BarTo(1.0f);
  Backend().InsertGameLog(api::GameLogEvents::SplashEnterGame());

  // Two seconds outlast the half-second bar step, so the full bar can be seen before the menu
  // replaces it.
  co_await engine::Delay(kMenuDelaySeconds);
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  if (!scenes.Has("Menu")) {
    scenes.LoadScene("Menu");  // logs that the scene is not registered
    co_return true;
  }
  co_await scenes.LoadSceneAsync("Menu");
  co_return true;
}

}  // namespace shell
