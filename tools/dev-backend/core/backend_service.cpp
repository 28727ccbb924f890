#include "tools/dev-backend/core/backend_service.h"

#include <algorithm>
#include <cstdint>

#include "engine/crypto/secure_random.h"
#include "engine/json/json_text.h"
#include "engine/text/utf8.h"

namespace devbackend {
namespace {

constexpr size_t kMaximumNameCharacters = 32;

HttpReply Answer(int status, engine::OrderedJson body) { return {status, engine::WriteCompactJson(body)}; }

HttpReply Code(int status, const char* code) { return Answer(status, {{"errorCode", code}}); }

HttpReply BadRequest(const char* code = "BadRequest") { return Code(400, code); }

// The request body as an object; none when it is not one.
std::optional<engine::JsonDocument> BodyObject(const RawRequest& request) {
  std::optional<engine::JsonDocument> body = engine::ParseJson(request.body);
  if (!body || !body->is_object()) return std::nullopt;
  return body;
}

// Gives nothing for a missing member, a text such as "7" or a fraction such as 1.5, so callers
// treat them all as absent.
std::optional<int64_t> IntegerMember(const engine::JsonDocument& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_number_integer()) return std::nullopt;
  // The parser keeps large positive numbers as unsigned. 9223372036854775808 would turn negative
  // in the conversion below, so it counts as no integer.
  if (it->is_number_unsigned() && it->get<uint64_t>() > INT64_MAX) return std::nullopt;
  return it->get<int64_t>();
}

// Points into `body`: a long text (a backup) is not copied on its way to the store.
const std::string* TextMember(const engine::JsonDocument& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_string()) return nullptr;
  return &it->get_ref<const std::string&>();
}

// Refuses an unsuitable name instead of repairing it. A trimmed copy shorter than the name means
// white space at an end, and a 32-character prefix shorter than the name means it is too long. The
// length is counted in characters, so letters of several bytes are not penalised.
bool IsUsableName(const std::string& name) {
  std::string_view trimmed = engine::TrimWhiteSpace(name);
  return !trimmed.empty() && trimmed.size() == name.size() && engine::IsValidUtf8(name) &&
         !engine::HasControlCharacter(name) && engine::Utf8Prefix(name, kMaximumNameCharacters).size() == name.size();
}

std::string NewToken() { return engine::SecureRandomHex(24); }

}  // namespace

HttpReply BackendService::Handle(const RawRequest& request) {
  std::string_view path = request.Path();
  struct Route {
    const char* method;
    const char* path;
    bool prefix;
    HttpReply (BackendService::*handle)(const RawRequest&);
  };
  static const Route kRoutes[] = {
      {"POST", "/Profile/Register", false, &BackendService::Register},
      {"GET", "/Profile/GetInfo/", true, &BackendService::GetInfo},
      {"PUT", "/Profile/Update", false, &BackendService::Update},
      {"POST", "/ExtraInfo/Insert", false, &BackendService::InsertBackup},
      {"POST", "/ExtraInfo/GetInfo", false, &BackendService::GetBackup},
      {"POST", "/GameLog/Insert", false, &BackendService::InsertGameLog},
      {"GET", "/AppVersion/version", false, &BackendService::Version},
  };
  if (path == "/Profile/IncreaseCoin" || path == "/Profile/DecreaseCoin") {
    if (request.method != "GET") return Code(405, "MethodNotAllowed");
    return ChangeCoin(request, path == "/Profile/IncreaseCoin");
  }
  for (const Route& route : kRoutes) {
    if (route.prefix ? !path.starts_with(route.path) : path != route.path) continue;
    if (request.method != route.method) return Code(405, "MethodNotAllowed");
    return (this->*route.handle)(request);
  }
  return Code(404, "NotFound");
}

// For callers outside a request: it takes the lock itself and gives nothing when the token belongs
// to no profile.
std::optional<int64_t> BackendService::CoinBalance(const std::string& token) {
  std::lock_guard lock(mutex_);
  std::optional<ProfileRecord> profile = store_.FindByToken(config_.gameId, token);
  if (!profile) return std::nullopt;
  return profile->coin;
}

// A missing, an empty and an unknown token all give the same empty result, which the callers turn
// into a 401.
std::optional<ProfileRecord> BackendService::Authorised(const RawRequest& request) {
  std::optional<std::string> token = request.Header("token");
  if (!token || token->empty()) return std::nullopt;
  return store_.FindByToken(config_.gameId, *token);
}

HttpReply BackendService::Register(const RawRequest& request) {
  std::optional<engine::JsonDocument> body = BodyObject(request);
  if (!body) return BadRequest();
  const std::string* device = TextMember(*body, "profileDeviceID");
  std::optional<int64_t> game = IntegerMember(*body, "gameID");
  if (!device || device->empty() || game != config_.gameId) return BadRequest();
  const std::string* givenName = TextMember(*body, "profileUserName");
  std::string name = givenName ? *givenName : std::string();
  int avatar = static_cast<int>(std::clamp<int64_t>(IntegerMember(*body, "profileAvatarID").value_or(0), 0, INT32_MAX));
  std::string token = NewToken();
  std::lock_guard lock(mutex_);
  if (std::optional<ProfileRecord> existing = store_.FindByDevice(config_.gameId, *device)) {
    // Only a digest of the old token is kept, so the device gets a fresh one.
    if (!store_.ReplaceToken(existing->id, token)) return Code(500, "StoreFailed");
    return Answer(200, {{"errorCode", "AllreadyExist"}, {"token", token}, {"profileID", existing->id}});
  }
  std::optional<ProfileRecord> created = store_.CreateProfile(config_.gameId, *device, name, avatar, token);
  if (!created) return Code(500, "StoreFailed");
  return Answer(200, {{"errorCode", "NoError"}, {"token", token}, {"profileID", created->id}});
}

HttpReply BackendService::GetInfo(const RawRequest& request) {
  if (request.Path().substr(std::string_view("/Profile/GetInfo/").size()) != std::to_string(config_.gameId))
    return Code(404, "NotFound");
  std::optional<ProfileRecord> profile;
  {
    std::lock_guard lock(mutex_);
    profile = Authorised(request);
  }
  if (!profile) return Code(401, "InvalidToken");
  return Answer(200, {{"errorCode", "NoError"},
                      {"profileID", profile->id},
                      {"profileUserName", engine::JsonTextOrNull(profile->userName)},
                      {"profileAvatarID", profile->avatarId},
                      {"profileCoin", profile->coin}});
}

HttpReply BackendService::Update(const RawRequest& request) {
  // The body is read before the lock is taken; the token is still checked first.
  std::optional<engine::JsonDocument> body = BodyObject(request);
  std::lock_guard lock(mutex_);
  std::optional<ProfileRecord> profile = Authorised(request);
  if (!profile) return Code(401, "InvalidToken");
  if (!body || IntegerMember(*body, "gameID") != config_.gameId) return BadRequest();
  bool hasName = body->contains("profileUserName");
  bool hasAvatar = body->contains("profileAvatarID");
  if (!hasName && !hasAvatar) return BadRequest();
  const std::string* name = TextMember(*body, "profileUserName");
  std::optional<int64_t> avatar = IntegerMember(*body, "profileAvatarID");
  if (hasName && (!name || !IsUsableName(*name))) return BadRequest("InvalidUsername");
  if (hasAvatar && (!avatar || *avatar < 0 || *avatar > INT32_MAX)) return BadRequest("InvalidAvatar");
  if (hasName && store_.NameTaken(config_.gameId, *name, profile->id)) return Code(200, "DuplicateUsername");
  if (hasName && !store_.SetUserName(profile->id, *name)) return Code(500, "StoreFailed");
  if (hasAvatar && !store_.SetAvatar(profile->id, static_cast<int>(*avatar))) return Code(500, "StoreFailed");
  return Code(200, "NoError");
}

HttpReply BackendService::ChangeCoin(const RawRequest& request, bool increase) {
  // The payload's key derivation is slow: it runs before the lock is taken.
  std::string error;
  std::optional<CoinPayload> payload = ReadCoinPayload(request.Header("payload").value_or(""), config_.secrets, error);
  std::lock_guard lock(mutex_);
  std::optional<ProfileRecord> profile = Authorised(request);
  if (!profile) return Code(401, "InvalidToken");
  if (!payload || payload->gameId != config_.gameId) return BadRequest("InvalidPayload");
  if (payload->coin < 0) return BadRequest("InvalidAmount");
  int64_t balance = profile->coin;
  if (!increase && balance < payload->coin)
    return Answer(200, {{"errorCode", "NotEnoughCoin"}, {"profileCoin", balance}});
  balance = increase ? std::min<int64_t>(balance + payload->coin, INT32_MAX) : balance - payload->coin;
  if (!store_.SetCoin(profile->id, balance)) return Code(500, "StoreFailed");
  return Answer(200, {{"errorCode", "NoError"}, {"profileCoin", balance}});
}

HttpReply BackendService::InsertBackup(const RawRequest& request) {
  std::optional<engine::JsonDocument> body = BodyObject(request);
  if (!body) return BadRequest();
  std::optional<int64_t> profileId = IntegerMember(*body, "profileID");
  const std::string* title = TextMember(*body, "title");
  const std::string* info = TextMember(*body, "infoJson");
  if (!profileId || !title || !info || IntegerMember(*body, "gameID") != config_.gameId) return BadRequest();
  std::lock_guard lock(mutex_);
  if (!store_.FindById(config_.gameId, *profileId)) return Code(404, "ProfileNotFound");
  if (!store_.PutBackup(*profileId, config_.gameId, *title, *info)) return Code(500, "StoreFailed");
  return Code(200, "NoError");
}

HttpReply BackendService::GetBackup(const RawRequest& request) {
  std::optional<engine::JsonDocument> body = BodyObject(request);
  if (!body) return BadRequest();
  std::optional<int64_t> profileId = IntegerMember(*body, "profileID");
  const std::string* title = TextMember(*body, "title");
  if (!profileId || !title || IntegerMember(*body, "gameID") != config_.gameId) return BadRequest();
  std::optional<std::string> info;
  {
    std::lock_guard lock(mutex_);
    info = store_.GetBackup(*profileId, config_.gameId, *title);
  }
  if (!info) return Code(404, "NotFound");
  return Answer(200, {{"errorCode", "NoError"}, {"infoJson", *info}});
}

HttpReply BackendService::InsertGameLog(const RawRequest& request) {
  std::optional<engine::JsonDocument> body = BodyObject(request);
  if (!body) return BadRequest();
  std::optional<int64_t> profileId = IntegerMember(*body, "profileID");
  const std::string* title = TextMember(*body, "title");
  if (!profileId || !title || IntegerMember(*body, "gameID") != config_.gameId) return BadRequest();
  const std::string* info = TextMember(*body, "infoJson");
  std::lock_guard lock(mutex_);
  if (!store_.AddGameLog(*profileId, config_.gameId, *title, info ? *info : std::string_view()))
    return Code(500, "StoreFailed");
  return Code(200, "NoError");
}

HttpReply BackendService::Version(const RawRequest& request) {
  // "GameID=10&&platform=bazar": empty pieces between the ampersands are skipped.
  std::string_view query = request.Query();
  std::string game, platform;
  // Takes one piece per round: "GameID=10&&platform=bazar" yields "GameID=10", an empty piece
  // without an equals sign, which is skipped, and "platform=bazar".
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view piece = query.substr(0, amp);
    // The last piece has no ampersand and must end the loop: npos + 1 wraps to 0, which would hand
    // back the same text forever.
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    size_t equals = piece.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view key = piece.substr(0, equals);
    // Values are taken as they stand, without percent-decoding, and when a key is repeated the
    // last one counts.
    if (key == "GameID") game = std::string(piece.substr(equals + 1));
    else if (key == "platform") platform = std::string(piece.substr(equals + 1));
  }
  // An absent parameter is still an empty string here, so it is refused just like a wrong one.
  if (game != std::to_string(config_.gameId) || (platform != "myket" && platform != "bazar")) return BadRequest();
  const VersionInfo& v = config_.version;
  return Answer(200, {{"errorCode", "NoError"},
                      {"versionCode", v.versionCode},
                      {"forceUpdate", v.forceUpdate},
                      {"updateDescription", v.updateDescription},
                      {"downloadUrl", v.downloadUrl}});
}

}  // namespace devbackend
