#include "data/backup_text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "data/json_object_reader.h"

namespace data {
namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

// The float's shortest decimal form, so that 0.1f is written as 0.1 and not as the
// digits of the double nearest to it.
double ShortestDecimal(float value) {
  // NaN and the infinities have no decimal digits to shorten, so they are returned unchanged.
  if (!std::isfinite(value)) return value;
  char buffer[32];
  // Without a precision, to_chars writes the fewest digits that still read back as the same float.
  // For 0.1f that is "0.1", parsed below as the double 0.1, whereas plain widening gives
  // 0.10000000149011612.
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Starts as the widened float, which remains the result if from_chars cannot parse the text.
  double result = value;
  std::from_chars(buffer, written.ptr, result);
  return result;
}

ordered_json ToJson(const BoosterSaveData& booster) {
  ordered_json out = ordered_json::object();
  out["amount"] = booster.amount;
  out["upgradeStage"] = booster.upgradeStage;
  return out;
}

// Keeps the list's order; an empty list becomes [] and not null.
ordered_json ToJson(const List<int>& list) {
  ordered_json out = ordered_json::array();
  for (int value : list) out.push_back(value);
  return out;
}

// ordered_json writes keys in the order they are first assigned, so the order of these lines is
// the order in the text. ReadGameDatabase looks the fields up by name and does not depend on it.
ordered_json ToJson(const GameDatabase& db) {
  ordered_json out = ordered_json::object();
  out["xp"] = db.xp;
  out["skinId"] = db.skinId;
  out["foodSkinId"] = db.foodSkinId;
  out["pilSkinId"] = db.pilSkinId;
  out["isTutorialShow"] = db.isTutorialShow;
  out["isFirstTime"] = db.isFirstTime;
  out["soundState"] = db.soundState;
  out["musicState"] = db.musicState;
  out["increaseHash"] = db.increaseHash.str();
  // Enums are stored as their numbers. Renumbering an enumerator would change what existing
  // backups mean.
  out["currentLanguage"] = static_cast<int32_t>(db.currentLanguage);
  out["skinPurchaseId"] = ToJson(db.skinPurchaseId);
  out["profilePicturePurchaseId"] = ToJson(db.profilePicturePurchaseId);
  out["unzoom"] = ToJson(db.unzoom);
  out["magnet"] = ToJson(db.magnet);
  out["scoreMultiple"] = ToJson(db.scoreMultiple);
  out["extraSpeed"] = ToJson(db.extraSpeed);
  out["shield"] = ToJson(db.shield);
  return out;
}

ordered_json ToJson(const ModeActivity& mode) {
  ordered_json out = ordered_json::object();
  out["gameMode"] = static_cast<int32_t>(mode.gameMode);
  out["kill"] = mode.kill;
  out["playTime"] = mode.playTime;
  out["collectedFood"] = mode.collectedFood;
  out["score"] = mode.score;
  return out;
}

ordered_json ToJson(const TaskData& task) {
  ordered_json out = ordered_json::object();
  out["description"] = task.description.str();
  // The three float fields go through ShortestDecimal; the integers need no such step.
  out["basicTargetAmount"] = ShortestDecimal(task.basicTargetAmount);
  out["basicReward"] = task.basicReward;
  out["taskType"] = static_cast<int32_t>(task.taskType);
  out["taskMode"] = static_cast<int32_t>(task.taskMode);
  out["startAmount"] = ShortestDecimal(task.startAmount);
  out["targetAmount"] = ShortestDecimal(task.targetAmount);
  out["reward"] = task.reward;
  return out;
}

ordered_json ToJson(const PlayerActivityDatabase& db) {
  ordered_json out = ordered_json::object();
  out["totalCollectedFood"] = db.totalCollectedFood;
  out["totalKill"] = db.totalKill;
  out["totalPlay"] = db.totalPlay;
  out["totalPlayTime"] = db.totalPlayTime;
  out["totalTaskComplete"] = db.totalTaskComplete;
  out["lastTaskIndex"] = db.lastTaskIndex;
  ordered_json modes = ordered_json::array();
  // An empty slot is written as null, not skipped, so the modes after it keep their index.
  for (const auto& mode : db.modeActivities) modes.push_back(mode ? ToJson(*mode) : ordered_json());
  out["modeActivities"] = std::move(modes);
  ordered_json tasks = ordered_json::array();
  for (const TaskData& task : db.taskSaveData) tasks.push_back(ToJson(task));
  out["taskSaveData"] = std::move(tasks);
  return out;
}

ordered_json ToJson(const Profile& profile) {
  ordered_json out = ordered_json::object();
  out["playerName"] = profile.playerName.str();
  out["profileId"] = profile.profileId;
  out["avatarID"] = profile.avatarID;
  out["coin"] = profile.coin;
  return out;
}

// --- reading ----------------------------------------------------------------

BoosterSaveData ReadBooster(const JsonObjectReader& r) {
  // Used for five boosters. The reader passed in is already positioned on one booster's object, so
  // the same two keys serve them all.
  BoosterSaveData booster;
  booster.amount = r.Int("amount");
  booster.upgradeStage = r.Int("upgradeStage");
  return booster;
}

List<int> ReadIntList(const JsonObjectReader& r, const char* key) {
  List<int> list;
  // ForEach hands over each element with its path, which IntValue takes along so that an error can
  // name the exact place.
  r.ForEach(key,
            [&](const json& element, const std::string& path) { list.Add(JsonObjectReader::IntValue(element, path)); });
  return list;
}

GameDatabase ReadGameDatabase(const JsonObjectReader& r) {
  GameDatabase db;
  db.xp = r.Int("xp");
  db.skinId = r.Int("skinId");
  db.foodSkinId = r.Int("foodSkinId");
  db.pilSkinId = r.Int("pilSkinId");
  db.isTutorialShow = r.Bool("isTutorialShow");
  db.isFirstTime = r.Bool("isFirstTime");
  db.soundState = r.Bool("soundState");
  db.musicState = r.Bool("musicState");
  db.increaseHash = r.NullableText("increaseHash");
  db.currentLanguage = static_cast<Language>(r.Int("currentLanguage"));
  db.skinPurchaseId = ReadIntList(r, "skinPurchaseId");
  db.profilePicturePurchaseId = ReadIntList(r, "profilePicturePurchaseId");
  db.unzoom = ReadBooster(r.Object("unzoom"));
  db.magnet = ReadBooster(r.Object("magnet"));
  db.scoreMultiple = ReadBooster(r.Object("scoreMultiple"));
  db.extraSpeed = ReadBooster(r.Object("extraSpeed"));
  db.shield = ReadBooster(r.Object("shield"));
  return db;
}

TaskData ReadTask(const JsonObjectReader& r) {
  TaskData task;
  task.description = r.NullableText("description");
  task.basicTargetAmount = r.Float("basicTargetAmount");
  task.basicReward = r.Int("basicReward");
  task.taskType = static_cast<TaskTypes>(r.Int("taskType"));
  task.taskMode = static_cast<TaskMode>(r.Int("taskMode"));
  task.startAmount = r.Float("startAmount");
  task.targetAmount = r.Float("targetAmount");
  task.reward = r.Int("reward");
  return task;
}

PlayerActivityDatabase ReadActivity(const JsonObjectReader& r) {
  PlayerActivityDatabase db;
  db.totalCollectedFood = r.Int("totalCollectedFood");
  db.totalKill = r.Int("totalKill");
  db.totalPlay = r.Int("totalPlay");
  db.totalPlayTime = r.Int("totalPlayTime");
  db.totalTaskComplete = r.Int("totalTaskComplete");
  db.lastTaskIndex = r.Int("lastTaskIndex");
  r.ForEach("modeActivities", [&](const json& element, const std::string& path) {
    // A null slot is written as null; it reads back as the same null slot.
    if (element.is_null()) {
      db.modeActivities.Add(nullptr);
      return;
    }
    JsonObjectReader m(element, path);
    auto mode = std::make_shared<ModeActivity>(static_cast<GameMode>(m.Int("gameMode")));
    mode->kill = m.Int("kill");
    mode->playTime = m.Int("playTime");
    mode->collectedFood = m.Int("collectedFood");
    mode->score = m.Int("score");
    db.modeActivities.Add(std::move(mode));
  });
  r.ForEach("taskSaveData", [&](const json& element, const std::string& path) {
    db.taskSaveData.Add(ReadTask(JsonObjectReader(element, path)));
  });
  return db;
}

Profile ReadProfile(const JsonObjectReader& r) {
  Profile profile;
  profile.playerName = r.NullableText("playerName");
  profile.profileId = r.Int("profileId");
  profile.avatarID = r.Int("avatarID");
  profile.coin = r.Int("coin");
  return profile;
}

}  // namespace

// A part that is not set becomes null, so the three top-level keys are present in the output
// whatever the state holds.
ordered_json ToBackupJson(const DataKeeper& state) {
  ordered_json out = ordered_json::object();
  out["gameDatabase"] = state.gameDatabase ? ToJson(*state.gameDatabase) : ordered_json();
  out["playerActivityDatabase"] = state.playerActivityDatabase ? ToJson(*state.playerActivityDatabase) : ordered_json();
  out["profile"] = state.profile ? ToJson(*state.profile) : ordered_json();
  return out;
}

std::string ToBackupText(const DataKeeper& state) {
  // Texts come from outside (a nickname, a damaged file): bytes that are not UTF-8
  // become U+FFFD rather than failing the whole backup.
  return ToBackupJson(state).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// Reads everything into a fresh DataKeeper first. The assignments dereference its three parts, so
// a default-constructed DataKeeper must already own them.
bool FromBackupJson(const json& value, DataKeeper& out, std::string& error) {
  try {
    JsonObjectReader root(value, "");
    DataKeeper state;
    *state.gameDatabase = ReadGameDatabase(root.Object("gameDatabase"));
    *state.playerActivityDatabase = ReadActivity(root.Object("playerActivityDatabase"));
    *state.profile = ReadProfile(root.Object("profile"));
    // Reached after all three parts have been read. An error in the last one, the profile,
    // therefore still leaves out untouched.
    out = std::move(state);
    return true;
  } catch (const JsonFieldError& e) {
    // A field error from any depth of the Read functions ends up here, and its message becomes the
    // caller's error text.
    error = e.what();
    return false;
  }
}

bool FromBackupText(std::string_view text, DataKeeper& out, std::string& error) {
  // The last argument turns parse exceptions off: malformed text gives a discarded value, tested
  // next. The nullptr means no parser callback.
  json parsed = json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) {
    error = "not JSON text";
    return false;
  }
  // From here the text is valid JSON, though it may still have the wrong shape; an array at the
  // top level, for instance, is left for the field reader to judge.
  return FromBackupJson(parsed, out, error);
}

}  // namespace data
