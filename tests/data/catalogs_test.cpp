// The designer catalogs: the shipped files, their look-ups, and files with a
// missing or malformed field refused with the file and the field named.

#include "data/catalogs/catalogs.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "data/save_system.h"
#include "engine/store/asset_directory.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace data;
using nlohmann::json;

// Loads the shipped catalogs from the source tree, queries them, and then damages copies of them
// to see each fault refused. The look-up tests work on two sources at once: the catalog object,
// and the live save that booster durations take their stage from. Look-ups that miss return a
// fallback, and the captured log tells which of them also report an error. For the refusals,
// BrokenCatalog copies the files, a case edits one of them, and LoadCatalogs must name the field
// and leave its output as it was.
const std::string kAssets = std::string(SNAKE_SOURCE_DIR) + "/assets";

// A failed load is reported but does not stop the caller, which then goes on with whatever the
// catalogs hold.
Catalogs Shipped() {
  Catalogs catalogs;
  std::string error;
  EXPECT_TRUE(LoadCatalogs(kAssets, catalogs, error)) << error;
  return catalogs;
}

class CatalogsTest : public test::EngineTest {
 protected:
  GameDatabase& saved() { return SaveSystem::Instance().gameData().GetGameDatabase(); }
};

TEST_F(CatalogsTest, ShippedCatalogsHoldWhatTheGameNeeds) {
  Catalogs c = Shipped();
  ASSERT_GE(c.gameModeDatabase.gameModeDatas.size(), 3u);
  EXPECT_EQ(c.gameModeDatabase.monthlyGameModes.size(), 31u);
  std::set<GameMode> modes;
  for (const GameModeData& m : c.gameModeDatabase.gameModeDatas) modes.insert(m.gameMode);
  // A day naming a mode without a record would make GetGameModeByType fall back to the first
  // entry, so the 31 days are checked against the modes that exist.
  for (GameMode day : c.gameModeDatabase.monthlyGameModes) EXPECT_TRUE(modes.contains(day)) << EnumName(day);

  // ASSERT ends the test on a wrong size, since the loop below indexes five records.
  ASSERT_EQ(c.boosterDatabase.boosterData.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const BoosterData& b = c.boosterDatabase.boosterData[i];
    // A record's position must equal the number of its type. The duration test relies on this when
    // it takes record 1 for Magnet.
    EXPECT_EQ(static_cast<size_t>(b.boosterTypes), i);
    EXPECT_EQ(b.icon, "sprites/boosters/booster_" + std::to_string(i) + ".png");
    ASSERT_NE(b.stats.GetStatInfo(StatType::Time), nullptr);
    EXPECT_GE(b.stats.statInfo[0].statAmounts.size(), 3u);
  }

  std::set<int> types;
  std::set<int> taskModes;
  for (const TaskData& t : c.taskDatabase.basicTasks) {
    types.insert(static_cast<int>(t.taskType));
    taskModes.insert(static_cast<int>(t.taskMode));
  }
  EXPECT_GE(c.taskDatabase.basicTasks.size(), 12u);
  EXPECT_EQ(types.size(), 4u);
  EXPECT_GE(taskModes.size(), 4u);

  ASSERT_GE(c.skins.characterSkin.size(), 8u);
  // A fresh save has skinId 0 and an empty purchase list, so the first skin must cost nothing.
  EXPECT_EQ(c.skins.characterSkin[0].price, 0);
  // Picture names carry the record's position, so inserting a skin in the middle shifts the
  // expected names of those after it.
  for (size_t i = 0; i < c.skins.characterSkin.size(); ++i)
    EXPECT_EQ(c.skins.characterSkin[i].head, "sprites/skins/skin_" + std::to_string(i) + "_head.png");
  EXPECT_GE(c.skins.profilePictureDatas.size(), 8u);
  EXPECT_EQ(c.skins.availableBackgrounds.size(), 3u);
  EXPECT_EQ(c.skins.availableBackgrounds[2].material, "sprites/floors/floor_2.png");
  ASSERT_EQ(c.skins.availableFoodSkins.size(), 4u);
  EXPECT_EQ(c.skins.availableFoodSkins[3].mainIcon, "sprites/food/food_skin_3_icon.png");
}

TEST_F(CatalogsTest, BoosterDurationFollowsTheSavedStage) {
  Catalogs c = Shipped();
  // This is a reference into the local catalogs, so the expected durations come from the shipped
  // file and a change of balance there needs no change here.
  const auto& stages = c.boosterDatabase.boosterData[1].stats.statInfo[0].statAmounts;
  struct Row {
    int stage;
    float duration;
  };
  // Stages outside the list are pulled to its nearest end: 99 gives the last amount and -4 the
  // first. With three stages, the third row would ask for stage 2.
  for (Row r : {Row{0, stages[0].amount}, Row{1, stages[1].amount},
                Row{static_cast<int>(stages.size()) - 1, stages.back().amount}, Row{99, stages.back().amount},
                Row{-4, stages[0].amount}}) {
    // The look-up takes no stage argument; it reads the one in the live save, so the row is set up
    // by writing there.
    saved().magnet.upgradeStage = r.stage;
    EXPECT_FLOAT_EQ(c.boosterDatabase.GetCurrentBoosterStatByType(BoosterTypes::Magnet, StatType::Time), r.duration)
        << r.stage;
  }
  EXPECT_EQ(saved().magnet.upgradeStage, -4);  // the saved value is left alone
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(CatalogsTest, BoosterLookUpsOfMissingEntries) {
  BoosterDatabase db;
  BoosterData shield;
  shield.boosterTypes = BoosterTypes::Shield;
  // The single row has type None, so a look-up for Time finds the booster but no matching row.
  shield.stats.statInfo.push_back({"Other", StatType::None, {{4, true, 10, CurrencyType::coin}}});
  db.boosterData.push_back(shield);

  // no Time row: duration 0, without a log
  EXPECT_EQ(db.GetCurrentBoosterStatByType(BoosterTypes::Shield, StatType::Time), 0);
  // GetStatAmount answers a missing row with a zeroed record and no log, unlike GetStatInfo
  // further down, which returns null and logs.
  StatAmount zero = shield.stats.GetStatAmount(StatType::Time, 0);
  EXPECT_EQ(zero.price, 0);
  EXPECT_FALSE(zero.hasPrice);
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);

  // A booster missing from the catalog gives -1, which callers can tell from the 0 of a booster
  // that merely lacks the row.
  EXPECT_EQ(db.GetCurrentBoosterStatByType(BoosterTypes::Magnet, StatType::Time), -1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "type =Magnetis not avilable!!"));
  // Type 9 has no name, so the log shows its number. The wording is compared as it stands, and a
  // change to the message must be repeated here.
  EXPECT_EQ(db.GetBoosterStatByType(static_cast<BoosterTypes>(9)), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "type =9is not avilable!!"));
  EXPECT_EQ(db.GetBoosterStatByType(BoosterTypes::Shield), &db.boosterData[0].stats);
  EXPECT_EQ(shield.stats.GetStatInfo(StatType::Time), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "type =Timeis not Avilable!!"));
  // The three errors are the missing Magnet, the unknown type 9 and the missing Time row; the
  // quiet look-ups and the Shield that was found add none.
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 3);
}

TEST_F(CatalogsTest, GameModeLookUpFallsBackToTheFirstEntry) {
  Catalogs c = Shipped();
  const GameModeDatabase& db = c.gameModeDatabase;
  EXPECT_EQ(db.GetGameModeByType(GameMode::Night).gameMode, GameMode::Night);
  // day 31 of a month shows entry 30 of the daily list
  EXPECT_EQ(db.GetGameModeByType(db.monthlyGameModes[30]).gameMode, db.monthlyGameModes[30]);
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
  // Comparing addresses proves that the first entry itself is returned and not a copy. The loader
  // refuses a list of fewer than three modes, so a loaded catalog has a first entry to fall back
  // on.
  EXPECT_EQ(&db.GetGameModeByType(GameMode::None), &db.gameModeDatas[0]);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Gamem Mode:None not Find"));
}

// A copy of the shipped catalogs with one file changed.
class BrokenCatalog {
 public:
  // The member directory exists before this body runs, even though it is declared last. A plain
  // copy takes the files directly inside the folder and does not descend into subfolders.
  BrokenCatalog() { std::filesystem::copy(kAssets + "/catalogs", dir_.path() + "/catalogs"); }
  json Read(const std::string& file) {
    std::ifstream in(dir_.path() + "/catalogs/" + file);
    return json::parse(in);
  }
  void Write(const std::string& file, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before LoadCatalogs opens the file.
    std::ofstream(dir_.path() + "/catalogs/" + file) << text;
  }
  const std::string& path() const { return dir_.path(); }

 private:
  test::TempDirectory dir_;
};

TEST_F(CatalogsTest, ABoosterMayAskForAnyEffect) {
  BrokenCatalog edited;
  json j = edited.Read("boosters.json");
  j["boosterData"][1]["vfxId"] = -1;
  edited.Write("boosters.json", j.dump());
  Catalogs out;
  std::string error;
  ASSERT_TRUE(LoadCatalogs(edited.path(), out, error)) << error;
  EXPECT_EQ(out.boosterDatabase.boosterData[1].vfxId, -1);
}

TEST_F(CatalogsTest, MissingOrMalformedFieldIsRefusedNamingTheFileAndTheField) {
  struct Case {
    std::string file;
    std::function<void(json&)> damage;
    std::string error;
  };
  std::vector<Case> cases = {
      {"game_modes.json", [](json& j) { j["gameModeDatas"][1].erase("icon"); },
       "catalogs/game_modes.json: gameModeDatas[1].icon: missing"},
      {"game_modes.json", [](json& j) { j["gameModeDatas"][0]["gameMode"] = "Quick"; },
       "gameModeDatas[0].gameMode: unknown value 'Quick'"},
      {"game_modes.json", [](json& j) { j["monthlyGameModes"].erase(30); },
       "monthlyGameModes: needs 31 entries, has 30"},
      {"game_modes.json", [](json& j) { j["gameModeDatas"] = json::array(); },
       "gameModeDatas: needs at least 3 entries"},
      {"boosters.json", [](json& j) { j["boosterData"][2]["stats"].erase("statInfo"); },
       "catalogs/boosters.json: boosterData[2].stats.statInfo: missing"},
      {"boosters.json",
       [](json& j) { j["boosterData"][0]["stats"]["statInfo"][0]["statAmounts"][1]["price"] = "a lot"; },
       "boosterData[0].stats.statInfo[0].statAmounts[1].price: expected a number"},
      {"boosters.json", [](json& j) { j["boosterData"][4]["stats"]["statInfo"][0]["statAmounts"] = json::array(); },
       "boosterData[4].stats.statInfo[0].statAmounts: needs at least 1 entries"},
      {"boosters.json", [](json& j) { j["boosterData"][3]["buyPrice"] = -5; },
       "boosterData[3].buyPrice: must not be negative"},
      {"boosters.json", [](json& j) { j["boosterData"][1]["vfxId"] = -2; },
       "boosterData[1].vfxId: must be an effect id or -1 (any effect)"},
      {"tasks.json", [](json& j) { j["basicTasks"][5]["taskMode"] = "Everywhere"; },
       "catalogs/tasks.json: basicTasks[5].taskMode: unknown value"},
      {"tasks.json", [](json& j) { j["basicTasks"][0]["basicReward"] = 2.5; },
       "basicTasks[0].basicReward: expected an integer"},
      {"skins.json", [](json& j) { j["characterSkin"][7].erase("price"); },
       "catalogs/skins.json: characterSkin[7].price: missing"},
      {"skins.json",
       [](json& j) {
         j["availableFoodSkins"][0]["availableColors"][1] = {1, 0, 0};
       },
       "availableFoodSkins[0].availableColors[1]: expected [r, g, b, a]"},
      {"skins.json", [](json& j) { j["availableFoodSkins"][2]["availableIcons"] = json::array(); },
       "availableFoodSkins[2].availableIcons: needs at least 1 entries"},
      {"skins.json", [](json& j) { j["availableFoodSkins"][0]["availableColors"] = json::array(); },
       "availableFoodSkins[0].availableColors: needs at least 1 entries"},
      {"skins.json", [](json& j) { j["availableBackgrounds"] = json::array(); },
       "availableBackgrounds: needs at least 1 entries"},
      {"wheel.json", [](json& j) { j["wheelItemDatas"][6].erase("wheelItemValue"); },
       "catalogs/wheel.json: wheelItemDatas[6].wheelItemValue: missing"},
      {"wheel.json", [](json& j) { std::swap(j["wheelItemDatas"][1], j["wheelItemDatas"][2]); },
       "wheelItemDatas[1].wheelItemType: expected MagnetBooster_1x"},
      {"wheel.json", [](json& j) { j["wheelItemDatas"].erase(7); }, "wheelItemDatas: expected 8 records"},
      {"wheel.json", [](json& j) { j["slots"][3] = "Coins"; }, "slots[3]: unknown value 'Coins'"},
      {"wheel.json", [](json& j) { j["slots"].erase(15); }, "slots: expected 16 slots"},
      {"wheel.json", [](json& j) { j["wheelItemDatas"][0]["wheelItemValue"] = -1; },
       "wheelItemDatas[0].wheelItemValue: must not be negative"},
  };
  for (const Case& c : cases) {
    BrokenCatalog broken;
    json j = broken.Read(c.file);
    c.damage(j);
    broken.Write(c.file, j.dump());
    Catalogs out;
    out.taskDatabase.basicTasks.push_back({"kept"});
    std::string error;
    EXPECT_FALSE(LoadCatalogs(broken.path(), out, error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    ASSERT_EQ(out.taskDatabase.basicTasks.size(), 1u);
  }
  BrokenCatalog unreadable;
  unreadable.Write("skins.json", "{\"characterSkin\": [");
  std::string error;
  Catalogs out;
  EXPECT_FALSE(LoadCatalogs(unreadable.path(), out, error));
  EXPECT_EQ(error, "catalogs/skins.json: not JSON text");
  std::filesystem::remove(unreadable.path() + "/catalogs/tasks.json");
  EXPECT_FALSE(LoadCatalogs(unreadable.path(), out, error));
  EXPECT_NE(error.find("tasks.json' does not exist"), std::string::npos) << error;
  // Neither a FIFO (no writer: an ordinary open would wait for good) nor a device is read.
  const std::string tasks = unreadable.path() + "/catalogs/tasks.json";
  ASSERT_EQ(::mkfifo(tasks.c_str(), 0600), 0);
  EXPECT_FALSE(LoadCatalogs(unreadable.path(), out, error));
  EXPECT_NE(error.find("tasks.json' is a FIFO, not a regular file"), std::string::npos) << error;
  std::filesystem::remove(tasks);
  std::filesystem::create_symlink("/dev/zero", tasks);
  EXPECT_FALSE(LoadCatalogs(unreadable.path(), out, error));
  EXPECT_NE(error.find("tasks.json' is a character device"), std::string::npos) << error;
}

}  // namespace
