#include "data/backup_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace data {
namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

// The float's shortest decimal form, so that 0.1f is written as 0.1 and not as the
// digits of the double nearest to it.
double ShortestDecimal(float value) {
  if (!std::isfinite(value)) return value;
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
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

ordered_json ToJson(const List<int>& list) {
  ordered_json out = ordered_json::array();
  for (int value : list) out.push_back(value);
  return out;
}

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

struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One JSON object being read, with the path of its fields for error messages.
class ObjectReader {
 public:
  ObjectReader(const json& value, std::string path) : value_(value), path_(std::move(path)) {
    if (!value_.is_object()) throw FieldError(Where() + "expected an object");
  }

  const json& Field(const char* key) const {
    auto it = value_.find(key);
    if (it == value_.end()) throw FieldError(PathOf(key) + ": missing");
    return *it;
  }
  std::string PathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

  int Int(const char* key) const { return IntValue(Field(key), PathOf(key)); }
  float Float(const char* key) const {
    const json& v = Field(key);
    if (!v.is_number()) throw FieldError(PathOf(key) + ": expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
      throw FieldError(PathOf(key) + ": number out of range");
    return static_cast<float>(d);
  }
  bool Bool(const char* key) const {
    const json& v = Field(key);
    if (!v.is_boolean()) throw FieldError(PathOf(key) + ": expected true or false");
    return v.get<bool>();
  }
  Text String(const char* key) const {
    const json& v = Field(key);
    if (v.is_null()) return {};
    if (!v.is_string()) throw FieldError(PathOf(key) + ": expected a string");
    return Text(v.get<std::string>());
  }
  const json& Array(const char* key) const {
    const json& v = Field(key);
    if (!v.is_array()) throw FieldError(PathOf(key) + ": expected an array");
    return v;
  }
  ObjectReader Object(const char* key) const { return ObjectReader(Field(key), PathOf(key)); }

  static int IntValue(const json& v, const std::string& path) {
    if (!v.is_number_integer()) throw FieldError(path + ": expected an integer");
    if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                               : (v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                  v.get<int64_t>() > std::numeric_limits<int32_t>::max()))
      throw FieldError(path + ": integer out of range");
    return static_cast<int>(v.get<int64_t>());
  }

 private:
  std::string Where() const { return path_.empty() ? "" : path_ + ": "; }
  const json& value_;
  std::string path_;
};

BoosterSaveData ReadBooster(const ObjectReader& r) {
  BoosterSaveData booster;
  booster.amount = r.Int("amount");
  booster.upgradeStage = r.Int("upgradeStage");
  return booster;
}

List<int> ReadIntList(const ObjectReader& r, const char* key) {
  List<int> list;
  const json& array = r.Array(key);
  for (size_t i = 0; i < array.size(); ++i)
    list.Add(ObjectReader::IntValue(array[i], r.PathOf(key) + "[" + std::to_string(i) + "]"));
  return list;
}

GameDatabase ReadGameDatabase(const ObjectReader& r) {
  GameDatabase db;
  db.xp = r.Int("xp");
  db.skinId = r.Int("skinId");
  db.foodSkinId = r.Int("foodSkinId");
  db.pilSkinId = r.Int("pilSkinId");
  db.isTutorialShow = r.Bool("isTutorialShow");
  db.isFirstTime = r.Bool("isFirstTime");
  db.soundState = r.Bool("soundState");
  db.musicState = r.Bool("musicState");
  db.increaseHash = r.String("increaseHash");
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

TaskData ReadTask(const ObjectReader& r) {
  TaskData task;
  task.description = r.String("description");
  task.basicTargetAmount = r.Float("basicTargetAmount");
  task.basicReward = r.Int("basicReward");
  task.taskType = static_cast<TaskTypes>(r.Int("taskType"));
  task.taskMode = static_cast<TaskMode>(r.Int("taskMode"));
  task.startAmount = r.Float("startAmount");
  task.targetAmount = r.Float("targetAmount");
  task.reward = r.Int("reward");
  return task;
}

PlayerActivityDatabase ReadActivity(const ObjectReader& r) {
  PlayerActivityDatabase db;
  db.totalCollectedFood = r.Int("totalCollectedFood");
  db.totalKill = r.Int("totalKill");
  db.totalPlay = r.Int("totalPlay");
  db.totalPlayTime = r.Int("totalPlayTime");
  db.totalTaskComplete = r.Int("totalTaskComplete");
  db.lastTaskIndex = r.Int("lastTaskIndex");
  const json& modes = r.Array("modeActivities");
  for (size_t i = 0; i < modes.size(); ++i) {
    ObjectReader m(modes[i], r.PathOf("modeActivities") + "[" + std::to_string(i) + "]");
    auto mode = std::make_shared<ModeActivity>(static_cast<GameMode>(m.Int("gameMode")));
    mode->kill = m.Int("kill");
    mode->playTime = m.Int("playTime");
    mode->collectedFood = m.Int("collectedFood");
    mode->score = m.Int("score");
    db.modeActivities.Add(std::move(mode));
  }
  const json& tasks = r.Array("taskSaveData");
  for (size_t i = 0; i < tasks.size(); ++i)
    db.taskSaveData.Add(ReadTask(ObjectReader(tasks[i], r.PathOf("taskSaveData") + "[" + std::to_string(i) + "]")));
  return db;
}

Profile ReadProfile(const ObjectReader& r) {
  Profile profile;
  profile.playerName = r.String("playerName");
  profile.profileId = r.Int("profileId");
  profile.avatarID = r.Int("avatarID");
  profile.coin = r.Int("coin");
  return profile;
}

}  // namespace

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

bool FromBackupJson(const json& value, DataKeeper& out, std::string& error) {
  try {
    ObjectReader root(value, "");
    DataKeeper state;
    *state.gameDatabase = ReadGameDatabase(root.Object("gameDatabase"));
    *state.playerActivityDatabase = ReadActivity(root.Object("playerActivityDatabase"));
    *state.profile = ReadProfile(root.Object("profile"));
    out = std::move(state);
    return true;
  } catch (const FieldError& e) {
    error = e.what();
    return false;
  }
}

bool FromBackupText(std::string_view text, DataKeeper& out, std::string& error) {
  json parsed = json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) {
    error = "not JSON text";
    return false;
  }
  return FromBackupJson(parsed, out, error);
}

}  // namespace data
