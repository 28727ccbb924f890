// String tables, the locale list and per-locale assets.

#include <fstream>
#include <string>
#include <vector>

#include "engine/i18n/localization.h"
#include "engine/i18n/localized_asset.h"
#include "engine/store/asset_directory.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace L10n = engine::Localization;

// Loads string tables from the shipped directory and from small files written by the tests, then
// reads them back through the selected locale. The localization state is global, so the fixture
// resets it before and after each test. The constant here is the valid table that several tests
// load first; its "empty" entry shows that a text may be blank as long as it is present for each
// locale.
const char* kGood = R"({
  "locales": [{"code": "en", "name": "English"}, {"code": "fa", "name": "فارسی"}],
  "entries": {"buy": {"en": "Buy", "fa": "خرید"}, "empty": {"en": "", "fa": ""}}
})";

class LocalizationTest : public test::EngineTest {
 protected:
  LocalizationTest() { L10n::Reset(); }
  ~LocalizationTest() override { L10n::Reset(); }

  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dataDirectory() + "/" + name;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // its path is returned. A file of the same name is overwritten.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(LocalizationTest, TheShippedTableListsEnglishThenPersianAndTheKeysTheUiUses) {
  std::string error;
  ASSERT_TRUE(L10n::LoadTables(engine::AssetDirectory::PathOf("strings"), error)) << error;
  const auto& locales = L10n::availableLocales();
  ASSERT_EQ(locales.size(), 2u);
  EXPECT_EQ(locales[0].code, "en");
  EXPECT_EQ(locales[1].code, "fa");
  for (const char* key : {"connection-error", "duplicate-error", "coin_notenough", "buy", "select", "selected"})
    for (int locale : {0, 1}) {
      // The locale index is passed explicitly, so both languages are checked without changing the
      // selected one.
      const engine::StringTable* table = L10n::GetTable("LanguageLocalize", locale);
      ASSERT_NE(table, nullptr);
      const std::string* text = table->GetEntry(key);
      ASSERT_NE(text, nullptr) << key;
      EXPECT_FALSE(text->empty()) << key;
    }
}

TEST_F(LocalizationTest, TablesAnswerInTheSelectedLocaleAndTheChangeIsAnnounced) {
  std::string error;
  ASSERT_TRUE(L10n::LoadTableFile(Write("Shop.json", kGood), error)) << error;
  EXPECT_TRUE(L10n::isInitialized());
  EXPECT_EQ(L10n::selectedLocale()->code, "en");
  // The table goes by its file name without the extension, so Shop.json is found as "Shop".
  EXPECT_EQ(*L10n::GetTable("Shop")->GetEntry("buy"), "Buy");
  EXPECT_EQ(L10n::GetTable("Shop")->GetEntry("missing"), nullptr);
  EXPECT_EQ(L10n::GetTable("Elsewhere"), nullptr);

  std::vector<std::string> announced;
  L10n::localeChanged().Add([&](const engine::Locale& l) { announced.push_back(l.code); });
  EXPECT_TRUE(L10n::SetSelectedLocale("fa"));
  EXPECT_EQ(*L10n::GetTable("Shop")->GetEntry("buy"), "خرید");
  EXPECT_TRUE(L10n::SetSelectedLocale(1));  // already selected: no second announcement
  // One below the range, one past its end (two locales have the indexes 0 and 1) and one far
  // outside; each must leave the selection alone.
  for (int bad : {-1, 2, 99}) {
    EXPECT_FALSE(L10n::SetSelectedLocale(bad));
    EXPECT_EQ(L10n::selectedLocaleIndex(), 1);
  }
  EXPECT_FALSE(L10n::SetSelectedLocale("de"));
  // A single entry: neither selecting the current locale again nor a refused change is announced.
  EXPECT_EQ(announced, std::vector<std::string>{"fa"});
}

TEST_F(LocalizationTest, AMalformedFileIsRefusedNamingTheFileAndTheEntry) {
  std::string error;
  ASSERT_TRUE(L10n::LoadTableFile(Write("Shop.json", kGood), error)) << error;
  struct Case {
    std::string text;
    std::string fragment;
  };
  // Each case breaks one rule and is otherwise as small as possible. With "en" and "fa" listed,
  // for example, an entry that holds only "en" is refused, and so is a text for a locale that is
  // not listed.
  const Case cases[] = {
      {"not json", "is not a JSON object"},
      {R"({"entries": {}})", "\"locales\""},
      {R"({"locales": [{"code": "en"}, {"code": "en"}], "entries": {}})", "listed twice"},
      {R"({"locales": [{"code": "en"}]})", "\"entries\""},
      {R"({"locales": [{"code": "en"}, {"code": "fa"}], "entries": {"buy": {"en": "Buy"}}})",
       "entry 'buy' has no text for locale 'fa'"},
      {R"({"locales": [{"code": "en"}], "entries": {"buy": {"en": 3}}})", "entry 'buy': the text for 'en'"},
      {R"({"locales": [{"code": "en"}], "entries": {"buy": {"en": "Buy", "fr": "Acheter"}}})",
       "entry 'buy' has a text for the unlisted locale 'fr'"},
      {R"({"locales": [{"code": "en"}], "entries": {"buy": "Buy"}})", "entry 'buy' is not an object"},
  };
  for (const Case& c : cases) {
    // Each case overwrites Shop.json, the file behind the table already loaded, so a load that
    // stored part of its data before failing would disturb the check of "buy" below.
    std::string path = Write("Shop.json", c.text);
    EXPECT_FALSE(L10n::LoadTableFile(path, error)) << c.text;
    EXPECT_NE(error.find("strings file '" + path + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    // What was loaded before stays.
    EXPECT_EQ(*L10n::GetTable("Shop")->GetEntry("buy"), "Buy");
  }
  EXPECT_FALSE(L10n::LoadTables(dataDirectory() + "/nowhere", error));
  EXPECT_NE(error.find("nowhere"), std::string::npos);
}

TEST_F(LocalizationTest, LocalizedAssetsFollowTheLocale) {
  std::string error;
  ASSERT_TRUE(L10n::LoadTableFile(Write("Shop.json", kGood), error)) << error;
  auto english = std::make_shared<engine::Material>("english");
  auto persian = std::make_shared<engine::Material>("persian");
  engine::LocalizedMaterialAsset asset;
  asset.Set("en", english);
  asset.Set("fa", persian);

  auto& o = engine::CreateGameObject("Sign");
  // Hidden first, so that the handler and the asset are in place before OnEnable runs; otherwise
  // the first delivery would be missed.
  o.SetActive(false);
  auto& event = o.AddComponent<engine::LocalizedAssetEvent<engine::LocalizedMaterialAsset>>();
  std::vector<std::string> received;
  event.onUpdateAsset.Add([&](const engine::MaterialPtr& m) { received.push_back(m->name()); });
  event.SetAssetReference(asset);
  o.SetActive(true);  // enabling hands over the current locale's asset
  L10n::SetSelectedLocale("fa");
  o.SetActive(false);
  L10n::SetSelectedLocale("en");  // not listening while hidden
  // "english" comes from enabling the object and "persian" from the change of locale. The switch
  // back happens while the object is hidden and adds nothing.
  EXPECT_EQ(received, (std::vector<std::string>{"english", "persian"}));

  engine::LocalizedSpriteAsset onlyOne;
  // With no asset set there is nothing to fall back to, so the result is null.
  EXPECT_EQ(onlyOne.Get(), nullptr);
  engine::LocalizedFont fonts;
  fonts.Set("fa", engine::Font::Default());
  EXPECT_EQ(fonts.Get("en"), engine::Font::Default());  // a missing locale falls back to the first set
}

}  // namespace
