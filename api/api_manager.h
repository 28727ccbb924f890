#pragma once
// The one component through which the game talks to its REST backend: the backend
// settings, the three request cores and every operation built on them
// (registration and profile, coins with the pending increase, the state backup and
// the game log). It sits in the start-up scene and persists; a second copy destroys
// its own object.
//
// Every operation is a task awaited on the main loop. An operation copies what it
// needs before its first await and never touches the component afterwards, so a
// fire-and-forget call outlives the scene that made it and never throws into its
// caller. The three coin operations run one at a time, in the order called.

#include <memory>
#include <string>

#include "api/endpoints.h"
#include "api/game_log_events.h"
#include "api/request_core.h"
#include "engine/core/component.h"
#include "engine/core/task.h"

namespace api {

struct CoinLine;
namespace SessionToken {
class Redaction;
}

enum class InsertProfileState { NoError = 0, AllreadyExist = 1, Error = 2 };

class ApiManager : public engine::Component {
 public:
  // Reads the settings "backendBaseUrl" and "backendTimeOut" (whole seconds).
  ApiManager();
  ~ApiManager() override;

  // The live manager, or none.
  static ApiManager* Instance();

  const std::string baseUrl;
  const std::string profileRegister = Endpoints::kProfileRegister;
  const std::string profileInfo = Endpoints::kProfileInfo;
  const std::string profileUpdate = Endpoints::kProfileUpdate;
  const std::string increaseCoin = Endpoints::kIncreaseCoin;
  const std::string decreaseCoin = Endpoints::kDecreaseCoin;
  const std::string appVersionGet = Endpoints::kAppVersionGet;
  const std::string insertExtraInfo = Endpoints::kInsertExtraInfo;
  const std::string getExtraInfo = Endpoints::kGetExtraInfo;
  const std::string gameLogInsert = Endpoints::kGameLogInsert;
  const int snakeGameId = Endpoints::kSnakeGameId;

  // The request cores: none when there is no reply (see request_core.h).
  engine::Task<Reply> GetRequest(std::string endpoint, HeaderList headerName = {}, HeaderList header = {}) const;
  engine::Task<Reply> PostRequest(std::string endpoint, std::string jsonData, HeaderList headerName = {},
                                  HeaderList header = {}) const;
  engine::Task<Reply> PutRequest(std::string endpoint, std::string jsonData, HeaderList headerName = {},
                                 HeaderList header = {}) const;

  // The session token (preferences key "token"); "" until a registration stored one.
  std::string gameToken() const;

  // Registration and profile.
  engine::Task<InsertProfileState> InsertProfile() const;
  engine::Task<bool> GetProfile() const;
  engine::Task<Reply> PutProfile(std::string value) const;
  engine::Task<Reply> PutProfilePicture(int avatarId) const;

  // Coins. An increase puts its amount into the pending slot
  // (GameDatabase.increaseHash, saved), adding to what was pending, before its
  // request leaves, and takes it out once the backend confirms it; what a failed or
  // unfinished increase left there IncreaseRemindingCoin resends.
  engine::Task<bool> IncreaseCoin(int amount) const;
  engine::Task<bool> DecreaseCoin(int amount) const;
  engine::Task<bool> IncreaseRemindingCoin() const;

  // The state backup and the game log (fire and forget).
  engine::Task<bool> InsertExtraInfo() const;
  engine::Task<bool> GetExtraInfo() const;
  void InsertGameLog(std::string logTitle, std::string logDescription) const;
  void InsertGameLog(const GameLogEvent& event) const { InsertGameLog(event.title, event.description); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  RequestSettings requestSettings() const { return {baseUrl, timeOut}; }

  int timeOut = 15;
  std::shared_ptr<CoinLine> coins_;
  std::unique_ptr<SessionToken::Redaction> redaction_;
};

}  // namespace api
