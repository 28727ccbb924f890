#include "tools/dev-backend/core/backend_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <span>

#include "engine/crypto/digest.h"
#include "engine/crypto/hex.h"

namespace devbackend {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS profiles (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  game_id INTEGER NOT NULL,
  device_id TEXT NOT NULL,
  token_digest TEXT NOT NULL UNIQUE,
  user_name TEXT,
  avatar_id INTEGER NOT NULL DEFAULT 0,
  coin INTEGER NOT NULL DEFAULT 0,
  UNIQUE (game_id, device_id));
CREATE INDEX IF NOT EXISTS profiles_by_name ON profiles (game_id, user_name);
CREATE TABLE IF NOT EXISTS backups (
  profile_id INTEGER NOT NULL,
  game_id INTEGER NOT NULL,
  title TEXT NOT NULL,
  info_json TEXT NOT NULL,
  updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (profile_id, game_id, title));
CREATE TABLE IF NOT EXISTS game_log (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  profile_id INTEGER NOT NULL,
  game_id INTEGER NOT NULL,
  title TEXT NOT NULL,
  info_json TEXT,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);
CREATE INDEX IF NOT EXISTS game_log_by_profile ON game_log (profile_id, id);
)sql";

// Unsalted on purpose of lookup: the same token must give the same text for FindByToken to match
// it by equality. Another hash or text form would make the stored tokens unfindable.
std::string Digest(const std::string& token) {
  auto digest = engine::Sha256(std::span(reinterpret_cast<const uint8_t*>(token.data()), token.size()));
  return engine::HexText(digest);
}

// SQLite gives its journal and WAL files the mode of the database file, so making
// that one the owner's only (before SQLite first opens it) covers all three.
bool MakeOwnerOnly(const std::string& path, std::string& error) {
  if (path == ":memory:" || path.empty()) return true;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0 || ::fchmod(fd, 0600) != 0) {
    error = "cannot open the database '" + path + "': " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace

// A prepared statement whose parameters are always bound, never spliced into the SQL.
class BackendStore::Statement {
 public:
  // If preparing fails, statement_ stays null and Row and Run return false, so callers need no
  // check of their own.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  // A copy would finalize the same handle twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
  }
  // The text must outlive the statement's run: it is not copied.
  Statement& Bind(int index, std::string_view text) {
    sqlite3_bind_text(statement_, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
    return *this;
  }
  Statement& Bind(int index, std::string&& text) = delete;  // would dangle before the run
  bool Row() { return statement_ && sqlite3_step(statement_) == SQLITE_ROW; }
  bool Run() {
    if (!statement_) return false;
    int result = sqlite3_step(statement_);
    return result == SQLITE_DONE || result == SQLITE_ROW;
  }
  int64_t Integer(int column) { return sqlite3_column_int64(statement_, column); }
  std::optional<std::string> Text(int column) {
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

BackendStore::BackendStore(const std::string& path, GameLogLimits gameLogLimits) : gameLogLimits_(gameLogLimits) {
  if (!MakeOwnerOnly(path, error_)) return;
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    error_ = "cannot open the database '" + path + "': " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, 2000);
  if (!Execute("PRAGMA journal_mode=WAL;") || !Execute(kSchema)) {
    error_ = "cannot set up the database '" + path + "': " + sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

BackendStore::~BackendStore() { sqlite3_close(db_); }

bool BackendStore::Execute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The SQL must select the columns in PROFILE_COLUMNS order and take the game as ?1 and the key as
// ?2. A non-null text is the key; otherwise number is. The three callers search by unique keys, so
// reading one row is enough.
std::optional<ProfileRecord> BackendStore::FindOne(const char* sql, int gameId, const std::string* text,
                                                   int64_t number) {
  Statement statement(db_, sql);
  statement.Bind(1, gameId);
  if (text) statement.Bind(2, *text);
  else statement.Bind(2, number);
  if (!statement.Row()) return std::nullopt;
  ProfileRecord record;
  record.id = statement.Integer(0);
  record.deviceId = statement.Text(1).value_or("");
  record.userName = statement.Text(2);
  record.avatarId = static_cast<int>(statement.Integer(3));
  record.coin = statement.Integer(4);
  return record;
}

// The order here must match the column indexes 0 to 4 read in FindOne. It is a macro so that the
// compiler can join it to the WHERE literals.
#define PROFILE_COLUMNS "SELECT id, device_id, user_name, avatar_id, coin FROM profiles "

std::optional<ProfileRecord> BackendStore::FindByDevice(int gameId, const std::string& deviceId) {
  return FindOne(PROFILE_COLUMNS "WHERE game_id = ?1 AND device_id = ?2", gameId, &deviceId, 0);
}

std::optional<ProfileRecord> BackendStore::FindByToken(int gameId, const std::string& token) {
  std::string digest = Digest(token);
  return FindOne(PROFILE_COLUMNS "WHERE game_id = ?1 AND token_digest = ?2", gameId, &digest, 0);
}

std::optional<ProfileRecord> BackendStore::FindById(int gameId, int64_t profileId) {
  return FindOne(PROFILE_COLUMNS "WHERE game_id = ?1 AND id = ?2", gameId, nullptr, profileId);
}

#undef PROFILE_COLUMNS

std::optional<ProfileRecord> BackendStore::CreateProfile(int gameId, const std::string& deviceId,
                                                         const std::string& userName, int avatarId,
                                                         const std::string& token) {
  Statement statement(db_,
                      "INSERT OR IGNORE INTO profiles (game_id, device_id, token_digest, user_name, avatar_id) "
                      "VALUES (?1, ?2, ?3, ?4, ?5)");
  std::string digest = Digest(token);
  statement.Bind(1, gameId).Bind(2, deviceId).Bind(3, digest).Bind(4, userName).Bind(5, avatarId);
  if (!statement.Run() || sqlite3_changes(db_) == 0) return std::nullopt;
  return FindById(gameId, sqlite3_last_insert_rowid(db_));
}

bool BackendStore::ReplaceToken(int64_t profileId, const std::string& token) {
  Statement statement(db_, "UPDATE profiles SET token_digest = ?2 WHERE id = ?1");
  std::string digest = Digest(token);
  return statement.Bind(1, profileId).Bind(2, digest).Run();
}

// Leaving out exceptProfileId lets a profile keep its own name. The comparison is case-sensitive:
// "Ann" and "ann" count as different.
bool BackendStore::NameTaken(int gameId, const std::string& userName, int64_t exceptProfileId) {
  Statement statement(db_, "SELECT 1 FROM profiles WHERE game_id = ?1 AND user_name = ?2 AND id <> ?3");
  return statement.Bind(1, gameId).Bind(2, userName).Bind(3, exceptProfileId).Row();
}

bool BackendStore::SetUserName(int64_t profileId, const std::string& userName) {
  Statement statement(db_, "UPDATE profiles SET user_name = ?2 WHERE id = ?1");
  return statement.Bind(1, profileId).Bind(2, userName).Run();
}

bool BackendStore::SetAvatar(int64_t profileId, int avatarId) {
  Statement statement(db_, "UPDATE profiles SET avatar_id = ?2 WHERE id = ?1");
  return statement.Bind(1, profileId).Bind(2, avatarId).Run();
}

// Stores the new balance, not a difference, so the caller must hold its lock from reading the old
// balance to this write.
bool BackendStore::SetCoin(int64_t profileId, int64_t coin) {
  Statement statement(db_, "UPDATE profiles SET coin = ?2 WHERE id = ?1");
  return statement.Bind(1, profileId).Bind(2, coin).Run();
}

bool BackendStore::PutBackup(int64_t profileId, int gameId, const std::string& title, const std::string& infoJson) {
  Statement statement(db_,
                      "INSERT INTO backups (profile_id, game_id, title, info_json) VALUES (?1, ?2, ?3, ?4) "
                      "ON CONFLICT (profile_id, game_id, title) DO UPDATE SET info_json = excluded.info_json, "
                      "updated_at = CURRENT_TIMESTAMP");
  return statement.Bind(1, profileId).Bind(2, gameId).Bind(3, title).Bind(4, infoJson).Run();
}

std::optional<std::string> BackendStore::GetBackup(int64_t profileId, int gameId, const std::string& title) {
  Statement statement(db_, "SELECT info_json FROM backups WHERE profile_id = ?1 AND game_id = ?2 AND title = ?3");
  statement.Bind(1, profileId).Bind(2, gameId).Bind(3, title);
  if (!statement.Row()) return std::nullopt;
  return statement.Text(0);
}

bool BackendStore::AddGameLog(int64_t profileId, int gameId, std::string_view title, std::string_view infoJson) {
  Statement insert(db_, "INSERT INTO game_log (profile_id, game_id, title, info_json) VALUES (?1, ?2, ?3, ?4)");
  if (!insert.Bind(1, profileId).Bind(2, gameId).Bind(3, title).Bind(4, infoJson).Run()) return false;
  Statement trim(db_,
                 "DELETE FROM game_log WHERE id IN (SELECT id FROM ("
                 "  SELECT id, ROW_NUMBER() OVER newest AS place,"
                 "         SUM(length(CAST(title AS BLOB)) + IFNULL(length(CAST(info_json AS BLOB)), 0)) OVER newest AS bytes"
                 "  FROM game_log WHERE profile_id = ?1 WINDOW newest AS (ORDER BY id DESC))"
                 " WHERE place > 1 AND (place > ?2 OR bytes > ?3))");
  return trim.Bind(1, profileId).Bind(2, gameLogLimits_.entries).Bind(3, gameLogLimits_.bytes).Run();
}

int64_t BackendStore::GameLogCount() {
  Statement statement(db_, "SELECT COUNT(*) FROM game_log");
  return statement.Row() ? statement.Integer(0) : 0;
}

std::vector<std::string> BackendStore::GameLogTitles(int64_t profileId) {
  Statement statement(db_, "SELECT title FROM game_log WHERE profile_id = ?1 ORDER BY id");
  statement.Bind(1, profileId);
  std::vector<std::string> titles;
  while (statement.Row()) titles.push_back(statement.Text(0).value_or(""));
  return titles;
}

}  // namespace devbackend
