// The backup text: exact form of the default state, round trips, and refusal of
// damaged texts without touching the state.

#include "data/backup_text.h"

#include <gtest/gtest.h>

#include "engine/store/atomic_file.h"

namespace {

using namespace data;

// Pins the backup text byte for byte and then reads it back, whole and damaged. This constant is
// the text of a fresh state and serves both as the expected output and as the raw material for
// broken inputs, which the tests make by replacing or inserting a piece. RichState gives a state
// with values unlike the defaults, so losses in a round trip or leftovers of a refused read show
// up. A new saved field, or a changed field order, has to be entered here as well.
constexpr const char* kDefaultText =
    R"({"gameDatabase":{"xp":0,"skinId":0,"foodSkinId":0,"pilSkinId":0,"isTutorialShow":false,)"
    R"("isFirstTime":true,"soundState":true,"musicState":true,"increaseHash":"","currentLanguage":1,)"
    R"("skinPurchaseId":[],"profilePicturePurchaseId":[],"unzoom":{"amount":3,"upgradeStage":0},)"
    R"("magnet":{"amount":3,"upgradeStage":0},"scoreMultiple":{"amount":3,"upgradeStage":0},)"
    R"("extraSpeed":{"amount":3,"upgradeStage":0},"shield":{"amount":3,"upgradeStage":0}},)"
    R"("playerActivityDatabase":{"totalCollectedFood":0,"totalKill":0,"totalPlay":0,"totalPlayTime":0,)"
    R"("totalTaskComplete":0,"lastTaskIndex":0,"modeActivities":[],"taskSaveData":[]},)"
    R"("profile":{"playerName":"","profileId":0,"avatarID":0,"coin":0}})";

// Fills fields of different kinds with values that differ from a fresh state: both cooldown times,
// a negative coin count, a non-Latin name, floats with no exact binary form and lists with
// entries.
DataKeeper RichState() {
  DataKeeper state;
  GameDatabase& g = *state.gameDatabase;
  g.xp = 2300;
  g.skinId = 4;
  g.isFirstTime = false;
  g.increaseHash = "cGVuZGluZw==";
  g.lastSpinTime = DateTime::FromUtcTicks(638400000000000000);
  g.lastRewardVideoTime = DateTime::FromUtcTicks(638400000000000001);
  g.currentLanguage = Language::English;
  g.skinPurchaseId.Add(0);
  g.skinPurchaseId.Add(4);
  g.magnet = {0, 2};
  PlayerActivityDatabase& a = *state.playerActivityDatabase;
  a.totalKill = 12;
  a.lastTaskIndex = 2;
  auto quick = std::make_shared<ModeActivity>(GameMode::QuickPlay);
  quick->collectedFood = 120;
  a.modeActivities.Add(quick);
  a.modeActivities.Add(std::make_shared<ModeActivity>(GameMode::Speed));
  a.taskSaveData.Add({"task_eat", 0.1f, 5, TaskTypes::Food, TaskMode::QuickPlay, 120, 0.3f, 15});
  state.profile->playerName = "مار طلایی";
  state.profile->profileId = 42;
  state.profile->coin = -3;
  return state;
}

TEST(BackupText, DefaultStateIsWrittenInFieldOrderWithoutTheDateTimes) {
  EXPECT_EQ(ToBackupText(DataKeeper()), kDefaultText);
  // The constant holds 17 keys under gameDatabase; the two date-times would make it 19.
  EXPECT_EQ(ToBackupJson(DataKeeper())["gameDatabase"].size(), 17u);
}

TEST(BackupText, StateSurvivesARoundTripExceptTheCooldownTimes) {
  DataKeeper original = RichState();
  std::string text = ToBackupText(original);
  EXPECT_NE(text.find(R"("increaseHash":"cGVuZGluZw==")"), std::string::npos);
  // 0.1f widened to a double would print as 0.10000000149011612, so the writer must use the
  // shortest digits that still identify the float.
  EXPECT_NE(text.find(R"("basicTargetAmount":0.1,)"), std::string::npos);
  EXPECT_NE(text.find(R"("targetAmount":0.3,)"), std::string::npos);
  // A whole float keeps its decimal point, so 120 is written as 120.0.
  EXPECT_NE(text.find(R"("startAmount":120.0,)"), std::string::npos);

  DataKeeper read;
  std::string error;
  ASSERT_TRUE(FromBackupText(text, read, error)) << error;
  EXPECT_EQ(read.gameDatabase->lastSpinTime, DateTime());
  EXPECT_EQ(read.gameDatabase->lastRewardVideoTime, DateTime());
  // The text does not carry the two times, so they are blanked in the original too and the
  // comparison covers just what was written.
  original.gameDatabase->lastSpinTime = DateTime();
  original.gameDatabase->lastRewardVideoTime = DateTime();
  EXPECT_TRUE(SameContent(read, original));
  // Writing the read state again must give the same bytes, which also catches a value that changes
  // form on its way through.
  EXPECT_EQ(ToBackupText(read), text);
}

TEST(BackupText, NullModeSlotsSurviveARoundTrip) {
  DataKeeper original = RichState();
  auto& modes = original.playerActivityDatabase->modeActivities;
  modes.Add(nullptr);
  modes.Add(std::make_shared<ModeActivity>(GameMode::Night));
  modes.Add(nullptr);
  std::string text = ToBackupText(original);
  EXPECT_NE(text.find(R"("modeActivities":[{"gameMode")"), std::string::npos);

  DataKeeper read;
  std::string error;
  ASSERT_TRUE(FromBackupText(text, read, error)) << error;
  const auto& readModes = read.playerActivityDatabase->modeActivities;
  ASSERT_EQ(readModes.count(), 5);
  EXPECT_EQ(readModes[2], nullptr);
  EXPECT_EQ(readModes[4], nullptr);
  EXPECT_EQ(ToBackupText(read), text);
}

TEST(BackupText, AbsentTextsTravelAsEmptyStrings) {
  DataKeeper read;
  std::string error;
  ASSERT_TRUE(FromBackupText(ToBackupText(DataKeeper()), read, error)) << error;
  EXPECT_FALSE(read.profile->playerName.isNull());
  EXPECT_EQ(read.profile->playerName.str(), "");
  EXPECT_TRUE(read.gameDatabase->increaseHash.empty());
  // One empty string, as a state saved from the shipped data holds it.
  EXPECT_TRUE(read.gameDatabase->increaseHash.SameObject(read.profile->playerName));
}

TEST(BackupText, DamagedTextIsRefusedNamingTheFieldAndLeavesTheStateAlone) {
  struct Case {
    std::string text;
    std::string error;
  };
  auto replace = [](std::string from, std::string to) {
    std::string text = kDefaultText;
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  std::vector<Case> cases = {
      {"", "not JSON"},
      {"{\"gameDatabase\":", "not JSON"},
      {"[]", "expected an object"},
      {"null", "expected an object"},
      {"{}", "gameDatabase: missing"},
      {replace(R"("xp":0,)", ""), "gameDatabase.xp: missing"},
      {replace(R"("xp":0)", R"("xp":"0")"), "gameDatabase.xp: expected an integer"},
      {replace(R"("xp":0)", R"("xp":1.5)"), "gameDatabase.xp: expected an integer"},
      {replace(R"("xp":0)", R"("xp":2147483648)"), "gameDatabase.xp: integer out of range"},
      {replace(R"("coin":0)", R"("coin":-2147483649)"), "profile.coin: integer out of range"},
      {replace(R"("soundState":true)", R"("soundState":1)"), "gameDatabase.soundState: expected true or false"},
      {replace(R"("increaseHash":"")", R"("increaseHash":5)"), "gameDatabase.increaseHash: expected a string"},
      {replace(R"("skinPurchaseId":[])", R"("skinPurchaseId":[1,"2"])"),
       "gameDatabase.skinPurchaseId[1]: expected an integer"},
      {replace(R"("skinPurchaseId":[])", R"("skinPurchaseId":{})"), "gameDatabase.skinPurchaseId: expected an array"},
      {replace(R"("unzoom":{"amount":3,"upgradeStage":0})", R"("unzoom":[])"),
       "gameDatabase.unzoom: expected an object"},
      {replace(R"("modeActivities":[])", R"("modeActivities":[{"gameMode":1}])"),
       "playerActivityDatabase.modeActivities[0].kill: missing"},
      {replace(R"("modeActivities":[])", R"("modeActivities":[null,7])"),
       "playerActivityDatabase.modeActivities[1]: expected an object"},
      {replace(R"("taskSaveData":[])",
               R"("taskSaveData":[{"description":"t","basicTargetAmount":1e300,"basicReward":1,"taskType":0,)"
               R"("taskMode":0,"startAmount":0,"targetAmount":1,"reward":1}])"),
       "playerActivityDatabase.taskSaveData[0].basicTargetAmount: number out of range"},
      {replace(R"("profile":{"playerName":"","profileId":0,"avatarID":0,"coin":0})", R"("profile":"x")"),
       "profile: expected an object"},
  };
  for (const Case& c : cases) {
    DataKeeper state = RichState();
    std::string before = ToBackupText(state);
    auto gameDatabase = state.gameDatabase;
    std::string error;
    EXPECT_FALSE(FromBackupText(c.text, state, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got '" << error << "' for " << c.text;
    EXPECT_EQ(state.gameDatabase, gameDatabase);
    EXPECT_EQ(ToBackupText(state), before);
  }
}

TEST(BackupText, UnknownKeysAndWrittenDateTimesAreIgnored) {
  std::string text = kDefaultText;
  // The extra keys go in front of "xp", inside gameDatabase, and end with a comma so that the
  // result is still valid JSON.
  text.insert(text.find(R"("xp")"), R"("lastSpinTime":"2024-01-01","futureField":[1,2],)");
  DataKeeper read;
  std::string error;
  ASSERT_TRUE(FromBackupText(text, read, error)) << error;
  EXPECT_EQ(read.gameDatabase->lastSpinTime, DateTime());
  EXPECT_EQ(ToBackupText(read), kDefaultText);
}

TEST(BackupText, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  DataKeeper state;
  // The length is given explicitly, and the byte 0xff cannot occur in UTF-8. It must come out as
  // EF BF BD, the encoding of U+FFFD, while "ab" stays as it is.
  state.profile->playerName = std::string("ab\xff", 3);
  EXPECT_NE(ToBackupText(state).find("\"playerName\":\"ab\xEF\xBF\xBD\""), std::string::npos);
}

// Ties the asset to the constructors: a default changed in one place must be changed in the other.
TEST(BackupText, ShippedGameDataAssetHoldsTheConstructorDefaults) {
  std::string text;
  ASSERT_TRUE(engine::ReadWholeFile(std::string(SNAKE_SOURCE_DIR) + "/assets/gamedata.json", text));
  DataKeeper read;
  std::string error;
  ASSERT_TRUE(FromBackupText(text, read, error)) << error;
  // The asset writes the absent texts as "", which read back as empty texts.
  DataKeeper defaults;
  defaults.gameDatabase->increaseHash = "";
  defaults.profile->playerName = "";
  EXPECT_TRUE(SameContent(read, defaults));
}

}  // namespace
