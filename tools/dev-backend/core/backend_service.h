#pragma once
// The game's REST API, answered from a BackendStore: registration by device id,
// profile read and update (nicknames unique per game), coin increase and decrease
// with the payload decrypted and checked, one backup per profile and title, the game
// log and the version query. Answers are JSON objects with an "errorCode"; a missing
// or unknown token is HTTP 401. Safe to call from several threads: the store is used
// under one lock, held only while it is read and written (bodies are parsed and
// payloads decrypted outside it).

#include <mutex>
#include <string>

#include "tools/dev-backend/core/backend_store.h"
#include "tools/dev-backend/core/coin_payload.h"
#include "tools/dev-backend/core/http_server.h"

namespace devbackend {

struct VersionInfo {
  int versionCode = 1;
  int forceUpdate = 0;
  std::string updateDescription = "A new version is out-Get it from the store";
  std::string downloadUrl = "https://127.0.0.1/download";
};

struct BackendConfig {
  int gameId = 10;
  CoinSecrets secrets;
  VersionInfo version;
};

class BackendService {
 public:
  BackendService(BackendStore& store, BackendConfig config) : store_(store), config_(std::move(config)) {}

  HttpReply Handle(const RawRequest& request);

  // For tests and tools: the coin balance of the profile reached with `token`.
  std::optional<int64_t> CoinBalance(const std::string& token);

 private:
  HttpReply Register(const RawRequest& request);
  HttpReply GetInfo(const RawRequest& request);
  HttpReply Update(const RawRequest& request);
  HttpReply ChangeCoin(const RawRequest& request, bool increase);
  HttpReply InsertBackup(const RawRequest& request);
  HttpReply GetBackup(const RawRequest& request);
  HttpReply InsertGameLog(const RawRequest& request);
  HttpReply Version(const RawRequest& request);
  // Under mutex_.
  std::optional<ProfileRecord> Authorised(const RawRequest& request);

  BackendStore& store_;
  BackendConfig config_;
  std::mutex mutex_;
};

}  // namespace devbackend
