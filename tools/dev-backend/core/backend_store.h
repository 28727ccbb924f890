#pragma once
// The backend's data in SQLite: profiles (a device's registration, its nickname,
// avatar and coin balance), one backup text per profile and title, and the game log.
// A file path keeps the data across runs (the database and its journal are the
// owner's only, 0600); ":memory:" keeps it for the store's life. Tokens are kept only
// as SHA-256 digests. The game log keeps the newest entries of each profile, within
// limits. Not thread-safe: the caller serialises.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace devbackend {

struct ProfileRecord {
  int64_t id = 0;
  std::string deviceId;
  std::optional<std::string> userName;
  int avatarId = 0;
  int64_t coin = 0;
};

// What the game log keeps per profile: the oldest entries go first.
struct GameLogLimits {
  int64_t entries = 1000;
  int64_t bytes = 4 << 20;  // of titles and texts together; the newest entry always stays
};

class BackendStore {
 public:
  // Opens (and creates) the database; check ok() and error().
  explicit BackendStore(const std::string& path, GameLogLimits gameLogLimits = {});
  ~BackendStore();
  BackendStore(const BackendStore&) = delete;
  BackendStore& operator=(const BackendStore&) = delete;

  bool ok() const { return db_ != nullptr; }
  const std::string& error() const { return error_; }

  std::optional<ProfileRecord> FindByDevice(int gameId, const std::string& deviceId);
  std::optional<ProfileRecord> FindByToken(int gameId, const std::string& token);
  std::optional<ProfileRecord> FindById(int gameId, int64_t profileId);
  // A new profile reached with `token`; none when the device already has one.
  std::optional<ProfileRecord> CreateProfile(int gameId, const std::string& deviceId, const std::string& userName,
                                             int avatarId, const std::string& token);
  bool ReplaceToken(int64_t profileId, const std::string& token);
  // True when another profile of the game already holds `userName`.
  bool NameTaken(int gameId, const std::string& userName, int64_t exceptProfileId);
  bool SetUserName(int64_t profileId, const std::string& userName);
  bool SetAvatar(int64_t profileId, int avatarId);
  bool SetCoin(int64_t profileId, int64_t coin);

  bool PutBackup(int64_t profileId, int gameId, const std::string& title, const std::string& infoJson);
  std::optional<std::string> GetBackup(int64_t profileId, int gameId, const std::string& title);

  bool AddGameLog(int64_t profileId, int gameId, std::string_view title, std::string_view infoJson);
  int64_t GameLogCount();
  // The titles of a profile's entries, oldest first.
  std::vector<std::string> GameLogTitles(int64_t profileId);

 private:
  class Statement;
  bool Execute(const char* sql);
  std::optional<ProfileRecord> FindOne(const char* sql, int gameId, const std::string* text, int64_t number);

  sqlite3* db_ = nullptr;
  std::string error_;
  GameLogLimits gameLogLimits_;
};

}  // namespace devbackend
