// The state backup up and down, and the game log.

#include "data/backup_text.h"
#include "engine/json/json_reading.h"
#include "tests/api/api_fixture.h"

namespace {

using engine::LogLevel;
using test::Scripted;

class BackupTest : public test::ApiTest {
 protected:
  // Registration comes first because it stores the token; the tests below then take profileId from
  // the state that GetProfile leaves.
  BackupTest() {
    Register();
    EXPECT_TRUE(Await(api().GetProfile()));
  }
  // A state that differs from the defaults almost everywhere.
  void FillState() {
    data::GameDatabase& g = gameDatabase();
    g.xp = 777;
    g.isFirstTime = false;
    // Base64 of seven bytes, too short for a real coin payload: the backup has to carry the slot
    // as it stands, without reading it.
    g.increaseHash = "cGVuZGluZw==";
    // Both cooldown times differ from the default, so the reset expected after a download can be
    // seen.
    g.lastSpinTime = data::DateTime::FromUtcTicks(638400000000000000);
    g.lastRewardVideoTime = data::DateTime::FromUtcTicks(638400000000000001);
    g.skinPurchaseId.Add(3);
    g.shield = {9, 2};
    data::PlayerActivityDatabase& a = state().GetPlayerActivityDatabase();
    a.totalKill = 14;
    a.modeActivities.Add(std::make_shared<data::ModeActivity>(data::GameMode::Night));
    // Neither 0.1 nor 0.3 has an exact float form, so the round trip also covers how floats are
    // written and read back.
    a.taskSaveData.Add({"task_eat", 0.1f, 5, data::TaskTypes::Food, data::TaskMode::QuickPlay, 120, 0.3f, 15});
    state().GetProfile().coin = 310;
  }
  // The newest body sent to the path, or an empty text when nothing was sent, which then fails the
  // caller's comparison.
  std::string LastBodyTo(std::string_view path) {
    auto seen = backend().RequestsTo(path);
    return seen.empty() ? std::string() : seen.back().body;
  }
};

// The state travels as a JSON text inside a JSON string, not as a nested object. The raw body is
// compared first, because parsing would hide the key order and the escaping; the parsed value is
// then compared with the backup text itself.
TEST_F(BackupTest, UploadCarriesTheWholeStateAsAnEscapedString) {
  FillState();
  EXPECT_TRUE(Await(api().InsertExtraInfo()));
  std::string body = LastBodyTo("/ExtraInfo/Insert");
  int profileId = state().GetProfile().profileId;
  std::string expectedText = data::ToBackupText(state().GetDataKeeper());
  std::string prefix = "{\"profileID\":" + std::to_string(profileId) + ",\"title\":\"Data\",\"infoJson\":\"{\\\"gameDatabase\\\":";
  EXPECT_TRUE(body.starts_with(prefix)) << body.substr(0, 120);
  EXPECT_TRUE(body.ends_with("\",\"gameID\":10}")) << body.substr(body.size() - 40);
  auto parsed = engine::ParseJson(body);
  ASSERT_TRUE(parsed);
  EXPECT_TRUE((*parsed)["infoJson"].is_string());
  // Parsing takes off one level of escaping, which has to leave exactly the backup text.
  EXPECT_EQ((*parsed)["infoJson"].get<std::string>(), expectedText);
  EXPECT_NE(expectedText.find("\"increaseHash\":\"cGVuZGluZw==\""), std::string::npos);
  // The upload goes without a token header; the profile is named by profileID in the body.
  EXPECT_FALSE(backend().RequestsTo("/ExtraInfo/Insert")[0].Header("token"));
}

// Uploads a filled state, wipes it, and downloads it again from what the test backend stored. The
// backup text is taken before the wipe, so it can serve as the expected value afterwards.
TEST_F(BackupTest, DownloadRestoresTheStateWithDefaultCooldowns) {
  FillState();
  ASSERT_TRUE(Await(api().InsertExtraInfo()));
  std::string uploaded = data::ToBackupText(state().GetDataKeeper());
  state().SetDataKeeper(data::DataKeeper());
  // The wipe also reset the profile id, and the download asks by that id, so it is taken back from
  // the recorded upload.
  state().GetProfile().profileId = engine::ReadJsonInteger(*engine::ParseJson(LastBodyTo("/ExtraInfo/Insert")), "profileID");

  ASSERT_TRUE(Await(api().GetExtraInfo()));
  EXPECT_EQ(LastBodyTo("/ExtraInfo/GetInfo"),
            "{\"profileID\":" + std::to_string(state().GetProfile().profileId) + ",\"title\":\"Data\",\"gameID\":10}");
  EXPECT_EQ(data::ToBackupText(state().GetDataKeeper()), uploaded);
  EXPECT_EQ(gameDatabase().increaseHash.str(), "cGVuZGluZw==");
  // The texts above are equal although these two times went back to the default, so the backup
  // text does not carry them.
  EXPECT_EQ(gameDatabase().lastSpinTime, data::DateTime());
  EXPECT_EQ(gameDatabase().lastRewardVideoTime, data::DateTime());
  EXPECT_TRUE(log().Contains(LogLevel::Info, uploaded));
  // Saved at once.
  state().SetDataKeeper(data::DataKeeper());
  // Memory holds just the defaults at this point, so the 777 has to come from the file.
  data::SaveSystem::Instance().Load();
  EXPECT_EQ(gameDatabase().xp, 777);
}

// A null name and an empty one differ in memory but not in the backup: null is written as an empty
// text and comes back as one.
TEST_F(BackupTest, AnAbsentNameTravelsAsEmpty) {
  state().GetProfile().playerName = nullptr;
  ASSERT_TRUE(Await(api().InsertExtraInfo()));
  // The quotes are searched for with their backslashes, since the name sits inside the escaped
  // infoJson string.
  EXPECT_NE(LastBodyTo("/ExtraInfo/Insert").find("\\\"playerName\\\":\\\"\\\""), std::string::npos);
  ASSERT_TRUE(Await(api().GetExtraInfo()));
  EXPECT_EQ(state().GetProfile().playerName.str(), "");
}

// A download is taken whole or not at all. Several answers fail only deep inside the text, where a
// reader that wrote straight into the live state would already have changed part of it.
TEST_F(BackupTest, ABadDownloadLeavesTheStateAsItWas) {
  FillState();
  std::string before = data::ToBackupText(state().GetDataKeeper());
  struct Case {
    const char* name;
    Scripted answer;
  };
  // The first two give no usable reply, the next three give no backup text, and the last five give
  // a text that cannot be read as a state. A mode entry needs its gameMode, while other missing
  // keys take defaults, as the next test shows.
  const Case cases[] = {
      {"no reply", Scripted::Close()},
      {"not found", Scripted::Reply(404, R"({"errorCode":"NotFound"})")},
      {"no infoJson", Scripted::Reply(200, R"({"errorCode":"NoError"})")},
      {"null infoJson", Scripted::Reply(200, R"({"errorCode":"NoError","infoJson":null})")},
      {"empty infoJson", Scripted::Reply(200, R"({"errorCode":"NoError","infoJson":""})")},
      {"not JSON", Scripted::Reply(200, R"({"infoJson":"{\"gameDatabase\":"})")},
      {"an array", Scripted::Reply(200, R"({"infoJson":"[1,2]"})")},
      {"a wrong type", Scripted::Reply(200, R"({"infoJson":"{\"gameDatabase\":{\"xp\":\"many\"}}"})")},
      {"a mode without its mode", Scripted::Reply(200, R"({"infoJson":"{\"playerActivityDatabase\":{\"modeActivities\":[{\"kill\":1}]}}"})")},
      {"a sub-record of the wrong kind", Scripted::Reply(200, R"({"infoJson":"{\"profile\":[]}"})")},
  };
  for (const Case& c : cases) {
    // The answer of the previous round must not be served again in this one.
    backend().ClearScripts();
    backend().Script("/ExtraInfo/GetInfo", c.answer);
    EXPECT_FALSE(Await(api().GetExtraInfo())) << c.name;
    // Compared in each round, so a change is reported under the case that caused it.
    EXPECT_EQ(data::ToBackupText(state().GetDataKeeper()), before) << c.name;
  }
}

// Starts from a filled state to tell defaults from leftovers: a missing key takes the default and
// does not keep the old value. The shield, for example, had stage 2 and comes back with stage 0,
// because the answer gives just its amount.
TEST_F(BackupTest, MissingKeysTakeTheDefaultsAndUnknownOnesAreIgnored) {
  FillState();
  backend().Script("/ExtraInfo/GetInfo",
                   Scripted::Reply(200, R"({"infoJson":"{\"gameDatabase\":{\"xp\":55,\"shield\":{\"amount\":1},\"future\":true},)"
                                        R"(\"playerActivityDatabase\":{\"modeActivities\":[{\"gameMode\":2,\"kill\":4}],)"
                                        R"(\"taskSaveData\":[{\"reward\":8}]},\"profile\":null,\"extra\":[1]}"})"));
  ASSERT_TRUE(Await(api().GetExtraInfo()));
  data::DataKeeper defaults;
  EXPECT_EQ(gameDatabase().xp, 55);
  EXPECT_EQ(gameDatabase().shield.amount, 1);
  EXPECT_EQ(gameDatabase().shield.upgradeStage, 0);
  EXPECT_EQ(gameDatabase().magnet, defaults.gameDatabase->magnet);
  EXPECT_TRUE(gameDatabase().isFirstTime);
  // The pending slot follows the same rule: an answer without it empties the slot that FillState
  // had set.
  EXPECT_TRUE(gameDatabase().increaseHash.empty());
  EXPECT_EQ(gameDatabase().currentLanguage, data::Language::Farsi);
  EXPECT_EQ(gameDatabase().skinPurchaseId.count(), 0);
  const data::PlayerActivityDatabase& a = state().GetPlayerActivityDatabase();
  // Lists are replaced, not merged: the Night entry of FillState is gone and the downloaded one
  // stands alone.
  ASSERT_EQ(a.modeActivities.count(), 1);
  EXPECT_EQ(a.modeActivities[0]->gameMode, data::GameMode::Infinity);
  EXPECT_EQ(a.modeActivities[0]->kill, 4);
  EXPECT_EQ(a.modeActivities[0]->score, 0);
  ASSERT_EQ(a.taskSaveData.count(), 1);
  EXPECT_EQ(a.taskSaveData[0].reward, 8);
  EXPECT_EQ(a.taskSaveData[0].taskType, data::TaskTypes::Food);
  EXPECT_EQ(a.totalKill, 0);
  // A null sub-record counts as missing: the default profile.
  EXPECT_EQ(state().GetProfile().profileId, 0);
  EXPECT_EQ(state().GetProfile().playerName.str(), "");
  EXPECT_EQ(state().GetProfile().coin, 0);
}

// The profile id is read when the event is logged, not when the request goes out. The id changes
// to 0 right after the first call, yet the first body must still carry the old one.
TEST_F(BackupTest, GameLogEventsGoOutWithTheProfileIdOfTheMoment) {
  int id = state().GetProfile().profileId;
  api().InsertGameLog(api::GameLogEvents::SplashEnterGame());
  state().GetProfile().profileId = 0;
  api().InsertGameLog("booster_buy", "Buy Booster=Magnet Amount=4");
  RunUntilDone([&] { return backend().RequestsTo("/GameLog/Insert").size() == 2; });
  // A request is recorded before its entry need be stored, so the store is waited for separately.
  RunUntilDone([&] { return backend().store().GameLogCount() == 2; });
  auto seen = backend().RequestsTo("/GameLog/Insert");
  std::vector<std::string> bodies = {seen[0].body, seen[1].body};
  // The two requests may arrive in either order. Sorted, the body with id 0 comes first, because
  // no positive id starts with the digit 0.
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies[0], "{\"profileID\":0,\"title\":\"booster_buy\",\"infoJson\":\"Buy Booster=Magnet Amount=4\",\"gameID\":10}");
  EXPECT_EQ(bodies[1], "{\"profileID\":" + std::to_string(id) +
                           ",\"title\":\"splash_enter_game\",\"infoJson\":\"Eneter To Game\",\"gameID\":10}");
}

// The call returns before the connection fails, so the failure has no caller to go to and ends in
// the error log.
TEST_F(BackupTest, AFailedGameLogNeverReachesItsCaller) {
  backend().Script("/GameLog/Insert", Scripted::Close());
  EXPECT_NO_THROW(api().InsertGameLog("t", "d"));
  RunUntilDone([&] { return backend().RequestsTo("/GameLog/Insert").size() == 1; });
  // The condition is never met, so this just runs the engine for 0.1 s and gives the client time
  // to notice the closed connection.
  test::RunUntil(engine(), [] { return false; }, 0.1);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Request Exception: "));
}

// The texts are compared letter for letter, spelling and spacing included. Enum values appear by
// name, and numbers without trailing zeros: a target of 120 reads "120" and 0.3f reads "0.3".
TEST(GameLogEventsTest, TitlesAndDescriptions) {
  using namespace api::GameLogEvents;
  struct Case {
    api::GameLogEvent event;
    const char* title;
    const char* description;
  };
  const Case cases[] = {
      {SplashEnterGame(), "splash_enter_game", "Eneter To Game"},
      {EnterGameMode(data::GameMode::QuickPlay), "enter_gamemode", "Eneter To GameMode=QuickPlay"},
      {OpenShopCoinPack(), "open_shop_coinPack", "Enter To Buy Coin Panel"},
      {TaskComplete("task_eat_food", 120, 15), "task_complete", "Complete This Tasktask_eat_food target =120 reward=15"},
      {TaskComplete("k", 0.3f, 2), "task_complete", "Complete This Taskk target =0.3 reward=2"},
      {AdRewardVideo(50), "ad_reward_video", "Wach Reward Ad, Reward=50"},
      {SkinSnakeChoose(4), "skin_snake_choose", "Choose Snake Skin Index=4"},
      {WheelOfFortuneReward("CoinPrize_50x", 50, 2), "wheel-of-fortune_reward",
       "Recive Reward From Wheel Of Fortune Reward=CoinPrize_50x Value=50 Factor=2"},
      {SkinCustomizeChoose("Food", 3), "skin_customize_choose", "Choose Customize Skin=Food Index=3"},
      {BoosterBuy(data::BoosterTypes::Magnet, 4), "booster_buy", "Buy Booster=Magnet Amount=4"},
      {BoosterUpgrade(data::BoosterTypes::Shield, 2), "booster_upgrade", "Upgrade Booster=Shield Stage=2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.event.title, c.title);
    EXPECT_EQ(c.event.description, c.description);
  }
}

}  // namespace
