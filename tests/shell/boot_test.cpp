// The boot road: the boot manager's frame-rate policy, its single instance and its
// first-run set-up; the splash's step to the next scene; the guard that sends a scene
// to "Init" before the app-wide services exist.

#include <filesystem>

#include "data/catalogs/catalogs.h"
#include "data/save_system.h"
#include "engine/core/time.h"
#include "engine/device/platform_info.h"
#include "engine/render/quality_settings.h"
#include "engine/store/asset_directory.h"
#include "shell/init_loader.h"
#include "shell/init_manager.h"
#include "shell/splash_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

using data::Language;
using shell::AppStore;
using shell::InitManager;

class BootTest : public test::EngineTest {
 protected:
  BootTest() {
    engine::Device::testing::Reset();
    data::SaveSystem::CreateInstance();
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns from the function and can't be used in a
    // constructor.
    EXPECT_TRUE(data::LoadCatalogs(engine::AssetDirectory::Path(), catalogs, error)) << error;
  }
  ~BootTest() override { engine::Device::testing::Reset(); }

  InitManager& MakeManager(AppStore store = AppStore::bazar) {
    engine::World& world = engine().world();
    world.BeginConstruction();
    auto& manager = engine::CreateGameObject("InitManager").AddComponent<InitManager>();
    manager.currentAppStore = store;
    manager.taskDatabase = catalogs.taskDatabase;
    world.EndConstruction();
    return manager;
  }
  static data::GameDatabase& game() { return data::SaveSystem::Instance().gameData().GetGameDatabase(); }
  static data::List<data::TaskData>& tasks() {
    return data::SaveSystem::Instance().gameData().GetPlayerActivityDatabase().taskSaveData;
  }
  static bool SaveFileExists() {
    data::SaveSystem::Instance().WaitForSaves();
    return std::filesystem::exists(data::SaveSystem::FilePath());
  }

  data::Catalogs catalogs;
};

TEST_F(BootTest, APhonePicksItsFrameRateByMemoryAndOtherPlatformsAreLeftAlone) {
  struct Case {
    engine::Device::Platform platform;
    int memory;
    int frameRate;
    int quality;
  };
  const int highest = static_cast<int>(engine::QualitySettings::names().size()) - 1;
  // The limit lies at 3000: that phone gets 60 frames and keeps its quality, while 2999 gives 30
  // frames and the lowest level. The desktop has less memory than both and still keeps its 45.
  for (Case c : {Case{engine::Device::Platform::Android, 3000, 60, highest},
                 Case{engine::Device::Platform::Android, 2999, 30, 0},
                 Case{engine::Device::Platform::Desktop, 1024, 45, highest}}) {
    SCOPED_TRACE(c.memory);
    engine::Device::testing::SetPlatform(c.platform);
    engine::Device::testing::SetSystemMemorySize(c.memory);
    engine::QualitySettings::SetQualityLevel(highest);
    // 45 is neither of the phone rates, so a rate left alone can be told from one that was set.
    engine::Time::SetTargetFrameRate(45);
    // The time scale has to return to 1 in all three cases, the desktop included.
    engine::Time::SetTimeScale(0.1f);
    InitManager& manager = MakeManager();
    EXPECT_EQ(engine::Time::targetFrameRate(), c.frameRate);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.quality);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Destruction takes effect in the step below; without it the next round's manager would be a
    // second copy.
    engine::Destroy(manager.gameObject());
    Step();
  }
  engine::QualitySettings::SetQualityLevel(highest);
}

TEST_F(BootTest, ALaterManagerPersistsWithoutBecomingTheInstance) {
  InitManager& first = MakeManager();
  InitManager& second = MakeManager();
  engine().scenes().Register("Menu", 2, [] {});
  // A scene load drops objects that aren't persistent, so living through it shows that the copy
  // was marked as such.
  engine().scenes().LoadScene("Menu");
  Step();
  EXPECT_EQ(InitManager::Instance.get(), &first);
  EXPECT_TRUE(engine::Ref<InitManager>(&second)) << "the copy stays alive across the load";
  EXPECT_TRUE(second.gameObject().isPersistent());
}

TEST_F(BootTest, TheFirstRunAppendsThreeTasksToShortListsAndSetsTheLanguage) {
  struct Case {
    int held;
    int after;
    AppStore store;
    Language language;
  };
  for (Case c : {Case{0, 3, AppStore::bazar, Language::Farsi}, Case{2, 5, AppStore::myket, Language::Farsi},
                 Case{3, 3, AppStore::bazar, Language::Farsi}, Case{1, 4, static_cast<AppStore>(7), Language::English}}) {
    SCOPED_TRACE(c.held);
    data::SaveSystem::Instance().WaitForSaves();
    std::filesystem::remove(data::SaveSystem::FilePath());
    data::SaveSystem::Instance().ResetData();
    for (int i = 0; i < c.held; ++i) tasks().Add(data::TaskData{});
    game().currentLanguage = static_cast<Language>(5);
    InitManager& manager = MakeManager(c.store);
    manager.FirstTimeInit();
    EXPECT_EQ(tasks().count(), c.after);
    EXPECT_FALSE(game().isFirstTime);
    EXPECT_EQ(game().currentLanguage, c.language);
    ASSERT_TRUE(SaveFileExists());
    // Made one after the other from the templates, in order.
    for (int i = c.held; i < c.after; ++i)
      EXPECT_EQ(tasks()[i].description, catalogs.taskDatabase.basicTasks[static_cast<size_t>(i - c.held)].description);
    engine::Destroy(manager.gameObject());
    Step();
  }
}

TEST_F(BootTest, ALaterStartMakesNoFirstRunSetUp) {
  game().isFirstTime = false;
  game().currentLanguage = Language::English;
  MakeManager().FirstTimeInit();
  EXPECT_EQ(tasks().count(), 0);
  EXPECT_EQ(game().currentLanguage, Language::English);
  // No first-run work also means no save.
  EXPECT_FALSE(SaveFileExists());
}

TEST_F(BootTest, TheSplashEntersTheNextSceneAndTheGuardSendsEarlyScenesToInit) {
  int initBuilt = 0;
  engine().scenes().Register("Splash", 0, [] {
    engine::CreateGameObject("SplashManager").AddComponent<shell::SplashManager>();
  });
  engine().scenes().Register("Init", 1, [&] {
    ++initBuilt;
    // This tagged, persistent object is all that "Init" leaves behind here, and it makes the
    // difference between the guard's two answers below.
    engine::GameObject& music = engine::CreateGameObject("MusicPlayer");
    music.SetTag("MusicPlayer");
    engine::DontDestroyOnLoad(music);
  });
  engine().scenes().Register("Menu", 2, [] { engine::CreateGameObject("Guard").AddComponent<shell::InitLoader>(); });

  // Entered before the services exist: replaced by "Init" at once.
  ASSERT_TRUE(engine().Boot("Menu"));
  // Checked without a step in between: the replacement is complete when Boot() returns.
  EXPECT_EQ(engine().scenes().activeScene().name, "Init");
  EXPECT_EQ(initBuilt, 1);
  // Entered once they exist: it stays.
  engine().scenes().LoadScene("Menu");
  Step();
  EXPECT_EQ(engine().scenes().activeScene().name, "Menu");

  engine().scenes().LoadScene("Splash");
  Step();
  // Called directly here; from scene 0 it has to lead to scene 1.
  engine::FindObjectOfType<shell::SplashManager>()->LoadNextScene();
  Step();
  EXPECT_EQ(engine().scenes().activeScene().name, "Init");
  EXPECT_EQ(initBuilt, 2);
}

}  // namespace
