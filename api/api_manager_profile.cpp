// Registration and the profile: the session token, the guest name and the reading
// of the backend profile into the saved state.

#include "api/api_manager.h"
#include "api/saved_state.h"
#include "api/session_token.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/device_identifier.h"
#include "engine/json/json_reading.h"
#include "engine/text/utf8.h"

namespace api {
namespace {

using engine::OrderedJson;

std::string ErrorCode(const engine::JsonDocument& reply) {
  return std::string(engine::TrimWhiteSpace(engine::ReadJsonText(reply, "errorCode")));
}

// Registers the device under a generated guest name. Success takes two things, an accepted error
// code and a token that SessionToken::Store accepts; without either the result is Error.
engine::Task<InsertProfileState> Register(RequestSettings settings, int gameId) {
  std::string deviceId = engine::Device::UniqueIdentifier();
  // Joins the prefix, the start of the device id and a random number with no separator: id
  // "a1b2c3d4" and number 42 give "Guset_a1b2c342".
  std::string guestName =
      "Guset_" + std::string(engine::Utf8Prefix(deviceId, 6)) + std::to_string(engine::Random::Range(0, 100));
  OrderedJson body = OrderedJson::object();
  body["profileUserName"] = guestName;
  body["profileDeviceID"] = deviceId;
  body["profileAvatarID"] = 0;
  body["gameID"] = gameId;
  Reply reply = co_await SendBackendRequest(std::move(settings), "POST", Endpoints::kProfileRegister,
                                            engine::WriteCompactJson(body), {}, {});
  if (!reply) co_return InsertProfileState::Error;
  std::string code = ErrorCode(*reply);
  // Looks for the code within the text, not for an exact match, and tests NoError first. The
  // spelling "AllreadyExist" is what gets compared with the reply, so correcting it here alone
  // would turn that answer into Error.
  InsertProfileState state = code.find("NoError") != std::string::npos         ? InsertProfileState::NoError
                             : code.find("AllreadyExist") != std::string::npos ? InsertProfileState::AllreadyExist
                                                                                : InsertProfileState::Error;
  if (state == InsertProfileState::Error) co_return state;
  // Reached for a new and for an already registered device alike: both answers must bring a token,
  // which is stored before the state is returned.
  std::optional<std::string> token = engine::ReadJsonOptionalText(*reply, "token");
  if (!token || !SessionToken::Store(*token)) {
    // Reporting success here would leave the device registered without a way in.
    engine::Log::Error("The registration reply carries no usable token; the registration counts as failed");
    co_return InsertProfileState::Error;
  }
  co_return state;
}

// Starts from a default Profile, so a reply without "profileUserName" leaves the default name in
// place, not the one saved earlier.
data::Profile ProfileFromReply(const engine::JsonDocument& reply) {
  data::Profile profile;
  profile.profileId = engine::ReadJsonInteger(reply, "profileID");
  if (std::optional<std::string> name = engine::ReadJsonOptionalText(reply, "profileUserName")) profile.playerName = *name;
  profile.avatarID = engine::ReadJsonInteger(reply, "profileAvatarID");
  profile.coin = engine::ReadJsonInteger(reply, "profileCoin");
  return profile;
}

// Takes the token as an argument, read by GetProfile at the moment of the call; the coin
// operations instead read it when their turn comes.
engine::Task<bool> ReadProfile(RequestSettings settings, int gameId, std::string token) {
  // (g++ 12 cannot hold an initializer list inside a co_await expression.)
  HeaderList names = std::vector<std::string>(1, "token");
  HeaderList values = std::vector<std::string>(1, std::move(token));
  // The game id is the last part of the path: id 10 gives "/Profile/GetInfo/10".
  Reply reply = co_await SendBackendRequest(std::move(settings), "GET", Endpoints::kProfileInfo + std::to_string(gameId),
                                            {}, std::move(names), std::move(values));
  if (!reply) co_return false;
  // A reply that says it failed must not wipe the profile with zeros.
  if (engine::ReadJsonOptionalText(*reply, "errorCode")) {
    std::string code = ErrorCode(*reply);
    // A reply with no "errorCode", or a blank one, is taken as a profile; only a non-blank code
    // without "NoError" stops here.
    if (!code.empty() && code.find("NoError") == std::string::npos) {
      engine::Log::Error("GetProfile: the backend answered " + code + "; the profile is kept");
      co_return false;
    }
  }
  // Replaces the whole held profile in one step and saves it at once, so the new values also reach
  // the stored state.
  SavedState::Holder().SetProfile(ProfileFromReply(*reply));
  SavedState::Save();
  co_return true;
}

}  // namespace

engine::Task<InsertProfileState> ApiManager::InsertProfile() const { return Register(requestSettings(), snakeGameId); }

engine::Task<bool> ApiManager::GetProfile() const { return ReadProfile(requestSettings(), snakeGameId, gameToken()); }

// Hands back the raw reply for the caller to judge and leaves the saved profile as it is. The body
// is built and the token read during the call, before the request task is created.
engine::Task<Reply> ApiManager::PutProfile(std::string value) const {
  OrderedJson body = OrderedJson::object();
  body["profileUserName"] = std::move(value);
  body["profileDeviceID"] = engine::Device::UniqueIdentifier();
  body["gameID"] = snakeGameId;
  return PutRequest(profileUpdate, engine::WriteCompactJson(body), std::vector<std::string>{"token"},
                    std::vector<std::string>{gameToken()});
}

// Uses the same endpoint as PutProfile but sends the avatar id in place of the user name, so each
// call names just the field it wants changed.
engine::Task<Reply> ApiManager::PutProfilePicture(int avatarId) const {
  OrderedJson body = OrderedJson::object();
  body["profileDeviceID"] = engine::Device::UniqueIdentifier();
  body["profileAvatarID"] = avatarId;
  body["gameID"] = snakeGameId;
  return PutRequest(profileUpdate, engine::WriteCompactJson(body), std::vector<std::string>{"token"},
                    std::vector<std::string>{gameToken()});
}

}  // namespace api
