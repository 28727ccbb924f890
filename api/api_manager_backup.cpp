// The state backup (upload and download) and the game log. None of these requests
// carries the token: they name the player by the saved profile id.

#include "api/api_manager.h"
#include "api/backup_reading.h"
#include "api/saved_state.h"
#include "data/backup_text.h"
#include "engine/core/log.h"
#include "engine/json/json_reading.h"

namespace api {
namespace {

using engine::OrderedJson;

constexpr const char* kBackupTitle = "Data";

// A free coroutine that takes its arguments by value: its frame owns the settings and the body, so
// it needs nothing from the ApiManager once started.
engine::Task<bool> Upload(RequestSettings settings, std::string body) {
  Reply reply = co_await SendBackendRequest(std::move(settings), "POST", Endpoints::kInsertExtraInfo, std::move(body),
                                            {}, {});
  // True means that a reply arrived; its content is not examined.
  co_return reply.has_value();
}

engine::Task<bool> Download(RequestSettings settings, std::string body) {
  Reply reply = co_await SendBackendRequest(std::move(settings), "POST", Endpoints::kGetExtraInfo, std::move(body),
                                            {}, {});
  if (!reply) co_return false;
  std::optional<std::string> infoJson = engine::ReadJsonOptionalText(*reply, "infoJson");
  // The text is read into a separate DataKeeper, so a refused backup leaves the held state
  // untouched; only a complete one is moved into the holder and then saved.
  data::DataKeeper restored;
  std::string error;
  if (!ReadDownloadedBackup(infoJson, restored, error)) {
    engine::Log::Error("GetExtraInfo: the downloaded backup is not used, the state stays as it was: " + error);
    co_return false;
  }
  SavedState::Holder().SetDataKeeper(std::move(restored));
  SavedState::Save();
  // The dereference relies on ReadDownloadedBackup, which refuses an absent text and so has
  // already led to the return above.
  engine::Log::Info(*infoJson);
  co_return true;
}

engine::Task<> SendGameLog(RequestSettings settings, std::string body) {
  co_await SendBackendRequest(std::move(settings), "POST", Endpoints::kGameLogInsert, std::move(body), {}, {});
}

}  // namespace

// Not a coroutine itself: the body is built during the call, so the upload carries the state as it
// was at that moment, whatever changes while the request is under way.
engine::Task<bool> ApiManager::InsertExtraInfo() const {
  data::GameData& holder = SavedState::Holder();
  OrderedJson body = OrderedJson::object();
  body["profileID"] = holder.GetProfile().profileId;
  body["title"] = kBackupTitle;
  body["infoJson"] = data::ToBackupText(holder.GetDataKeeper().Clone());
  body["gameID"] = snakeGameId;
  return Upload(requestSettings(), engine::WriteCompactJson(body));
}

// Sends the same profile id, title and game id as InsertExtraInfo, since these name the backup to
// fetch; a change to one body needs the same change in the other.
engine::Task<bool> ApiManager::GetExtraInfo() const {
  OrderedJson body = OrderedJson::object();
  body["profileID"] = SavedState::Holder().GetProfile().profileId;
  body["title"] = kBackupTitle;
  body["gameID"] = snakeGameId;
  return Download(requestSettings(), engine::WriteCompactJson(body));
}

// The body is complete before SendGameLog starts, and its task is then let go with Forget. The
// catch covers what building the body or launching the task throws, so a log entry cannot
// interrupt the caller.
void ApiManager::InsertGameLog(std::string logTitle, std::string logDescription) const {
  try {
    OrderedJson body = OrderedJson::object();
    body["profileID"] = SavedState::Holder().GetProfile().profileId;
    body["title"] = std::move(logTitle);
    body["infoJson"] = std::move(logDescription);
    body["gameID"] = snakeGameId;
    SendGameLog(requestSettings(), engine::WriteCompactJson(body)).Forget();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("InsertGameLog: ") + e.what());
  }
}

}  // namespace api
