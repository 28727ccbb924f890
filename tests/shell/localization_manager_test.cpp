// The localization service: look-ups with their fallbacks, the language switch and
// its saving, the start-up routine that follows the saved language, a second copy.

#include "data/save_system.h"
#include "engine/i18n/localization.h"
#include "engine/store/asset_directory.h"
#include "shell/localization_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace L10n = engine::Localization;
using data::Language;
using shell::LocalizationManager;

// The localization tables and the selected locale are shared by the whole program, so they are
// reset both before and after each test. Otherwise a locale picked by one test would still be
// selected in the next. The save service is created here because the tests read and write the
// saved language through it.
class LocalizationManagerTest : public test::EngineTest {
 protected:
  LocalizationManagerTest() {
    L10n::Reset();
    data::SaveSystem::CreateInstance();
  }
  ~LocalizationManagerTest() override { L10n::Reset(); }

  static void LoadShippedTables() {
    std::string error;
    ASSERT_TRUE(L10n::LoadTables(engine::AssetDirectory::PathOf("strings"), error)) << error;
  }
  static data::GameDatabase& saved() { return data::SaveSystem::Instance().gameData().GetGameDatabase(); }
  LocalizationManager& MakeManager(const char* name = "LocalizationManager") {
    return engine::CreateGameObject(name).AddComponent<LocalizationManager>();
  }
};

TEST_F(LocalizationManagerTest, LookUpsAnswerTheSelectedLocaleOrTheKeyInBrackets) {
  LoadShippedTables();
  LocalizationManager& manager = MakeManager();
  manager.SetLanguage(Language::English);
  EXPECT_EQ(manager.GetLocalizedString("buy"), *L10n::GetTable("LanguageLocalize", 0)->GetEntry("buy"));
  manager.SetLanguage(Language::Farsi);
  EXPECT_EQ(manager.GetLocalizedString("buy"), *L10n::GetTable("LanguageLocalize", 1)->GetEntry("buy"));
  // Both look-ups above found their key, so the warning counted after the next look-up can only
  // come from the missing key.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0);

  EXPECT_EQ(manager.GetLocalizedString("abc"), "[abc]");
  EXPECT_EQ(log().Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Key 'abc' not found in table 'LanguageLocalize'!"));

  // This drops the tables while the manager lives on. The caller sees the same bracketed key as
  // for an unknown key, and only the warning tells a missing table from a missing entry.
  L10n::Reset();
  EXPECT_EQ(manager.GetLocalizedString("buy"), "[buy]");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Table 'LanguageLocalize' not found!"));
}

TEST_F(LocalizationManagerTest, OnlyTheTwoLanguagesSelectALocaleButChangeSavesAnyValue) {
  LoadShippedTables();
  LocalizationManager& manager = MakeManager();
  struct Case {
    Language asked;
    int before;
    int after;
  };
  // Each case starts from a locale that would expose a wrong result. English starts at 1 and must
  // move to 0, Farsi starts at 0 and must move to 1, while 2 and -1 name no language and must
  // leave 1 and 0 as they were.
  for (Case c : {Case{Language::English, 1, 0}, Case{Language::Farsi, 0, 1}, Case{static_cast<Language>(2), 1, 1},
                 Case{static_cast<Language>(-1), 0, 0}}) {
    L10n::SetSelectedLocale(c.before);
    manager.SetLanguage(c.asked);
    EXPECT_EQ(L10n::selectedLocaleIndex(), c.after) << static_cast<int>(c.asked);
  }

  // The value 7 is stored as it stands although it selects no locale, so code that reads the saved
  // language must cope with values outside the enum.
  manager.ChangeLanguage(static_cast<Language>(7));
  EXPECT_EQ(saved().currentLanguage, static_cast<Language>(7));
  manager.ChangeLanguage(Language::English);
  EXPECT_EQ(L10n::selectedLocaleIndex(), 0);
  // Saved at once: reading the file back (as a restart does) finds the change.
  saved().currentLanguage = Language::Farsi;
  // Farsi was set in memory only, so English after this load must come from the file.
  data::SaveSystem::Instance().Load();
  EXPECT_EQ(saved().currentLanguage, Language::English);
}

TEST_F(LocalizationManagerTest, TheStartRoutineWaitsForTheTablesThenFollowsTheSavedLanguage) {
  saved().currentLanguage = Language::Farsi;
  MakeManager();
  // Several frames without tables show that the routine goes on waiting and does not give up after
  // its first try.
  Step(3);
  EXPECT_EQ(L10n::selectedLocale(), nullptr);
  LoadShippedTables();
  // Loading the tables selects index 0 by itself. The move to 1 in the next frame is therefore the
  // work of the routine, which applies the saved Farsi.
  ASSERT_EQ(L10n::selectedLocaleIndex(), 0);
  Step();
  EXPECT_EQ(L10n::selectedLocaleIndex(), 1);
}

TEST_F(LocalizationManagerTest, ASecondManagerRemovesOnlyItsComponent) {
  LoadShippedTables();
  LocalizationManager& first = MakeManager();
  engine::GameObject& otherObject = engine::CreateGameObject("Other");
  otherObject.AddComponent<LocalizationManager>();
  Step();
  EXPECT_EQ(LocalizationManager::Instance.get(), &first);
  EXPECT_TRUE(first.gameObject().isPersistent());
  EXPECT_EQ(otherObject.GetComponent<LocalizationManager>(), nullptr);
  EXPECT_FALSE(otherObject.isPersistent());

  // The handle turns empty when the object is destroyed, whereas the plain reference must not be
  // used after the scene change.
  engine::ObjectRef other = &otherObject;
  engine().scenes().Register("Next", 1, [] {});
  engine().scenes().LoadScene("Next");
  Step();
  EXPECT_FALSE(other) << "the second copy's object does not persist";
  EXPECT_EQ(LocalizationManager::Instance.get(), &first);
}

}  // namespace
