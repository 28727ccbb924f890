#pragma once
// A small "Init" against the test backend: the save service, the backend client, the
// boot manager with the shipped catalogs, and the loading screen with its bar, its
// retry panel and the update panel. "Menu" is registered and counts its loads.

#include <string>

#include "api/api_manager.h"
#include "data/save_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "shell/force_update_panel.h"
#include "shell/init_manager.h"
#include "shell/loading_splash.h"
#include "tests/support/backend_fixture.h"

namespace test {

class StartupTest : public BackendTest {
 protected:
  StartupTest();
  ~StartupTest() override;

  // Ends this run and starts the next one on the same data directory, up to "Init"
  // (the loading screen is left to BuildLoadingScreen).
  void Restart();

  // Builds the loading screen; its start runs in the next frame.
  void BuildLoadingScreen();
  // Frames until "Menu" has loaded or the retry panel shows.
  void RunUntilSettled(double realSeconds = 15.0);

  bool retryShown() const { return retryPanel->activeSelf(); }
  bool loadingShown() const { return loadingPanel->activeSelf(); }
  bool updatePanelShown() const { return panel->gameObject().activeSelf(); }
  bool backButtonShown() const { return backButton->activeSelf(); }
  static data::GameData& state() { return data::SaveSystem::Instance().gameData(); }
  // Registers this device and answers its token.
  std::string Register();

  void StartInit();

  int menuLoads = 0;
  api::ApiManager* api = nullptr;
  // Handles: the screen goes away with "Init" once "Menu" loads.
  engine::Ref<shell::LoadingSplash> splash;
  engine::Ref<shell::ForceUpdatePanel> panel;
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Text> percent;
  engine::Ref<engine::Text> description;
  engine::ObjectRef retryPanel;
  engine::ObjectRef loadingPanel;
  engine::ObjectRef backButton;
};

}  // namespace test
