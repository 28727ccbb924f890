#include "tests/shell/startup_fixture.h"

#include "data/catalogs/catalogs.h"
#include "engine/core/objects.h"
#include "engine/store/asset_directory.h"
#include "engine/tween/tween.h"

namespace test {

StartupTest::StartupTest() { StartInit(); }

void StartupTest::Restart() {
  RestartEngine();
  StartInit();
}

void StartupTest::StartInit() {
  engine::Tweens::Install(engine());
  data::SaveSystem::CreateInstance();
  engine().scenes().Register("Init", 1, [] {});
  engine().scenes().Register("Menu", 2, [this] { ++menuLoads; });
  engine().Boot("Init");

  api = &engine::CreateGameObject("ApiManager").AddComponent<api::ApiManager>();
  data::Catalogs catalogs;
  std::string error;
  EXPECT_TRUE(data::LoadCatalogs(engine::AssetDirectory::Path(), catalogs, error)) << error;
  engine::World& world = engine().world();
  world.BeginConstruction();
  auto& init = engine::CreateGameObject("InitManager").AddComponent<shell::InitManager>();
  init.currentAppStore = shell::AppStore::bazar;
  init.taskDatabase = catalogs.taskDatabase;
  world.EndConstruction();
}

StartupTest::~StartupTest() = default;

// The screen and the update panel point at each other, so both are created before either is
// linked. The construction bracket keeps their start code from running while these fields are
// still null.
void StartupTest::BuildLoadingScreen() {
  engine::World& world = engine().world();
  world.BeginConstruction();
  engine::GameObject& root = engine::CreateGameObject("LoadingSplash");
  engine::GameObject& loading = engine::CreateGameObject("LoadingPanel", &root.transform());
  loadingPanel = &loading;
  bar = &engine::CreateGameObject("Bar", &loading.transform()).AddComponent<engine::Image>();
  percent = &engine::CreateGameObject("Percent", &loading.transform()).AddComponent<engine::Text>();
  retryPanel = &engine::CreateGameObject("RetryPanel", &root.transform());
  engine::GameObject& panelObject = engine::CreateGameObject("ForceUpdatePanel", &root.transform());
  panelObject.SetActive(false);
  description = &engine::CreateGameObject("Description", &panelObject.transform()).AddComponent<engine::Text>();
  backButton = &engine::CreateGameObject("BackButton", &panelObject.transform());
  auto& update = panelObject.AddComponent<shell::ForceUpdatePanel>();
  auto& screen = root.AddComponent<shell::LoadingSplash>();
  screen.loadingBar = bar;
  screen.loadingText = percent;
  screen.forceUpdatePanel = &update;
  screen.retryPanel = retryPanel;
  screen.loadingPanel = loadingPanel;
  update.descriptionText = description;
  update.backButton = backButton;
  update.loadingSplash = &screen;
  panel = &update;
  splash = &screen;
  world.EndConstruction();
}

void StartupTest::RunUntilSettled(double realSeconds) {
  // The count is taken before the first frame so that a load during that frame counts, while loads
  // from an earlier run do not.
  int loadsBefore = menuLoads;
  Step();  // the screen's start hides the retry panel
  // The retry panel is built active, so without the frame above this would end at once. The handle
  // is tested before retryShown() uses it, because the panel goes away with "Init".
  RunUntilDone([&] { return menuLoads > loadsBefore || (retryPanel && retryShown()); }, realSeconds);
}

std::string StartupTest::Register() {
  // A failed registration is reported but does not stop the test here, since a function that
  // returns a value cannot use ASSERT. The caller then gets whatever token the client holds.
  EXPECT_EQ(Await(api->InsertProfile()), api::InsertProfileState::NoError);
  return api->gameToken();
}

}  // namespace test
