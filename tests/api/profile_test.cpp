// Registration and the profile, end to end.

#include <set>

#include "engine/device/device_identifier.h"
#include "engine/json/json_reading.h"
#include "engine/store/preferences.h"
#include "engine/store/settings.h"
#include "tests/api/api_fixture.h"

namespace {

using api::InsertProfileState;
using engine::LogLevel;
using test::Scripted;

// Adds nothing to the shared fixture; the derived name only gives these tests a suite of their
// own.
class ProfileTest : public test::ApiTest {};

// Runs one registration against the fixture's backend, then checks the raw request, the derived
// guest name, the issued token and the log. The first six characters of the device id follow
// "Guset_", and a number from 0 to 99 ends the name.
TEST_F(ProfileTest, RegistrationBodyAndGuestName) {
  std::string token = Register();
  EXPECT_FALSE(token.empty());
  auto seen = backend().RequestsTo("/Profile/Register");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  // No token exists before the first registration, so the header has to be absent, not merely
  // empty.
  EXPECT_FALSE(seen[0].Header("token"));
  auto body = engine::ParseJson(seen[0].body);
  ASSERT_TRUE(body);
  // The key order shows on the raw bytes (the parsed document sorts its keys).
  EXPECT_TRUE(seen[0].body.starts_with("{\"profileUserName\":\"Guset_a1b2c3"));
  EXPECT_NE(seen[0].body.find("\",\"profileDeviceID\":\"a1b2c3d4e5f60718293a4b5c6d7e8f90\",\"profileAvatarID\":0,"
                              "\"gameID\":10}"),
            std::string::npos)
      << seen[0].body;
  // Cutting off the twelve-character prefix leaves only the number. With "Guset_a1b2c37" the rest
  // is "7", and rebuilding the name from 7 gives the same text. A padded "07" would also parse as
  // 7 but rebuild to a shorter name, so the last comparison would fail.
  std::string name = engine::ReadJsonText(*body, "profileUserName");
  int number = std::stoi(name.substr(std::string("Guset_a1b2c3").size()));
  EXPECT_GE(number, 0);
  EXPECT_LT(number, 100);
  EXPECT_EQ(name, "Guset_a1b2c3" + std::to_string(number));  // no leading zeros
  // A balance, even one of zero, shows that the backend itself knows this token, not just that the
  // client stored some text.
  EXPECT_TRUE(backend().service().CoinBalance(token).has_value());
  for (const engine::LogLine& line : log().lines()) EXPECT_EQ(line.text.find(token), std::string::npos);
}

TEST_F(ProfileTest, GuestNamesOfOneDeviceDifferOnlyInTheNumber) {
  // The fixed answer keeps the backend's own name and device rules out of the way, so all eight
  // calls take the same path and only the names in the requests matter.
  backend().Script("/Profile/Register", Scripted::Reply(200, "{\"errorCode\":\"AllreadyExist\",\"token\":\"t\"}"));
  std::set<std::string> prefixes;
  for (int i = 0; i < 8; ++i) Await(api().InsertProfile());
  for (const auto& request : backend().RequestsTo("/Profile/Register")) {
    std::string name = engine::ReadJsonText(*engine::ParseJson(request.body), "profileUserName");
    // Twelve characters are "Guset_" plus six from the device id. A set holding a single entry
    // after eight requests proves that part constant; the random numbers are not compared, since
    // two of them may be equal.
    prefixes.insert(name.substr(0, 12));
  }
  EXPECT_EQ(prefixes, (std::set<std::string>{"Guset_a1b2c3"}));
}

// An id shorter than six characters is used whole instead of failing. The three letters take two
// bytes each in UTF-8, so the name must carry all six bytes undamaged.
TEST_F(ProfileTest, ShortDeviceIdGivesWhatThereIs) {
  engine::AppSettings().Set("deviceId", "\xD9\x85\xD8\xA7\xD8\xB1");  // three Persian letters
  // The reset has to follow the new setting, or the identifier cached earlier could still be used
  // for the request.
  engine::Device::ResetIdentifierCache();
  Await(api().InsertProfile());
  auto seen = backend().RequestsTo("/Profile/Register");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].body.starts_with("{\"profileUserName\":\"Guset_\xD9\x85\xD8\xA7\xD8\xB1")) << seen[0].body;
}

// Walks the ways a registration can end. Success needs a good status, a known errorCode and a
// usable token together; if one of them is missing, the state is Error and no token is stored.
TEST_F(ProfileTest, RegistrationReplies) {
  struct Case {
    const char* name;
    Scripted answer;
    InsertProfileState expected;
    const char* storedToken;  // the token afterwards ("" none)
  };
  // The code is searched for inside errorCode, so blanks or extra letters around "NoError" still
  // count. "AlreadyExist" with one l does not contain "AllreadyExist" and falls to Error. In the
  // last row the JSON escape becomes a real line break, which could not travel in the token
  // header.
  const Case cases[] = {
      {"NoError", Scripted::Reply(200, R"({"errorCode":"NoError","token":"tok-1"})"), InsertProfileState::NoError, "tok-1"},
      {"blanks around", Scripted::Reply(200, R"({"errorCode":"  NoError \t","token":"tok-2"})"),
       InsertProfileState::NoError, "tok-2"},
      {"inside a longer code", Scripted::Reply(200, R"({"errorCode":"xNoErrorx","token":"tok-3"})"),
       InsertProfileState::NoError, "tok-3"},
      {"AllreadyExist", Scripted::Reply(200, R"({"errorCode":"AllreadyExist","token":"tok-4"})"),
       InsertProfileState::AllreadyExist, "tok-4"},
      {"one l", Scripted::Reply(200, R"({"errorCode":"AlreadyExist","token":"tok-5"})"), InsertProfileState::Error, ""},
      {"other code", Scripted::Reply(200, R"({"errorCode":"Refused","token":"tok-6"})"), InsertProfileState::Error, ""},
      {"no reply", Scripted::Close(), InsertProfileState::Error, ""},
      {"error status", Scripted::Reply(500, R"({"errorCode":"NoError","token":"tok-7"})"), InsertProfileState::Error, ""},
      {"no token", Scripted::Reply(200, R"({"errorCode":"NoError"})"), InsertProfileState::Error, ""},
      {"empty token", Scripted::Reply(200, R"({"errorCode":"NoError","token":""})"), InsertProfileState::Error, ""},
      {"token with a line break", Scripted::Reply(200, R"({"errorCode":"NoError","token":"a\nb"})"),
       InsertProfileState::Error, ""},
  };
  for (const Case& c : cases) {
    // Each case must start without a token. Otherwise the "one l" row would still find "tok-4"
    // from the row before it and fail for the wrong reason.
    engine::Preferences::DeleteKey("token");
    backend().ClearScripts();
    backend().Script("/Profile/Register", c.answer);
    EXPECT_EQ(Await(api().InsertProfile()), c.expected) << c.name;
    EXPECT_EQ(api().gameToken(), c.storedToken) << c.name;
  }
}

// A refused registration must not overwrite or erase a token stored earlier, even when the refusal
// carries a token of its own.
TEST_F(ProfileTest, AFailedRegistrationKeepsTheTokenItHad) {
  ASSERT_TRUE(engine::Preferences::SetString("token", "kept"));
  backend().Script("/Profile/Register", Scripted::Reply(200, R"({"errorCode":"Refused","token":"other"})"));
  EXPECT_EQ(Await(api().InsertProfile()), InsertProfileState::Error);
  EXPECT_EQ(api().gameToken(), "kept");
}

// Without a script the backend's own logic answers. Deleting the token imitates a client that lost
// it; the second registration reports AllreadyExist but still brings a token, and GetProfile
// proves that this token works.
TEST_F(ProfileTest, TheRealBackendKnowsTheDeviceAgain) {
  std::string first = Register();
  engine::Preferences::DeleteKey("token");
  EXPECT_EQ(Await(api().InsertProfile()), InsertProfileState::AllreadyExist);
  EXPECT_FALSE(api().gameToken().empty());
  EXPECT_TRUE(Await(api().GetProfile()));
}

// Follows a profile from the reply into the state and on into the save file. The profile taken
// here is a reference to the live state, so later changes to the state show through it.
TEST_F(ProfileTest, GetProfileReplacesTheSavedProfile) {
  Register();
  ASSERT_TRUE(Await(api().GetProfile()));
  auto seen = backend().RequestsTo("/Profile/GetInfo/10");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].Header("token"), api().gameToken());
  const data::Profile& profile = state().GetProfile();
  EXPECT_GT(profile.profileId, 0);
  EXPECT_EQ(profile.playerName.str().substr(0, 12), "Guset_a1b2c3");
  EXPECT_EQ(profile.coin, 0);

  // Saved at once: a fresh read of the file holds the same profile.
  int savedId = profile.profileId;
  // Spoils the copy in memory first. The id was checked to be above 0, so finding it again after
  // Load can only mean that it came from the file.
  state().GetProfile().profileId = 0;
  data::SaveSystem::Instance().Load();
  EXPECT_EQ(state().GetProfile().profileId, savedId);
}

TEST_F(ProfileTest, GetProfileReplies) {
  struct Case {
    const char* name;
    Scripted answer;
    bool result;
    // Compared as a whole, so a failed request must leave each compared field as it was, not just
    // the id.
    data::Profile expected;  // the profile afterwards
  };
  data::Profile before;
  before.playerName = "Before";
  before.profileId = 5;
  before.avatarID = 2;
  before.coin = 120;
  data::Profile empty;
  data::Profile full;
  full.playerName = "\xD9\x85\xD8\xA7\xD8\xB1";
  full.profileId = 7;
  full.avatarID = 3;
  full.coin = 99;
  // A missing or empty errorCode counts as success, and "{}" therefore replaces the profile with a
  // default one. The avatar id arrives once as the text "3" and once as the number 3, and both
  // must read as 3.
  const Case cases[] = {
      {"an empty object", Scripted::Reply(200, "{}"), true, empty},
      {"a full reply", Scripted::Reply(200, R"({"errorCode":"NoError","profileID":7,"profileUserName":"مار","profileAvatarID":"3","profileCoin":99})"), true, full},
      {"an empty errorCode", Scripted::Reply(200, R"({"errorCode":"","profileID":7,"profileUserName":"مار","profileAvatarID":3,"profileCoin":99})"), true, full},
      {"a refusal", Scripted::Reply(200, R"({"errorCode":"InvalidToken","profileID":0})"), false, before},
      {"no reply", Scripted::Close(), false, before},
      {"401", Scripted::Reply(401, R"({"errorCode":"InvalidToken"})"), false, before},
  };
  for (const Case& c : cases) {
    // Earlier rows replace the profile, so it is put back before each case; the failing rows rely
    // on finding this one unchanged.
    state().SetProfile(before);
    backend().ClearScripts();
    backend().Script("/Profile/GetInfo/10", c.answer);
    EXPECT_EQ(Await(api().GetProfile()), c.result) << c.name;
    EXPECT_TRUE(state().GetProfile() == c.expected) << c.name << ": " << state().GetProfile().profileId;
    // Tells a null name from an empty one, so a row cannot pass with the wrong kind of blank name.
    EXPECT_EQ(state().GetProfile().playerName.isNull(), c.expected.playerName.isNull()) << c.name;
  }
}

// The stored token goes out as it is, the backend answers 401, and GetProfile reports failure with
// the status line in the log.
TEST_F(ProfileTest, BadTokenIsRefusedByTheBackend) {
  ASSERT_TRUE(engine::Preferences::SetString("token", "not-issued"));
  EXPECT_FALSE(Await(api().GetProfile()));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Request Exception: HTTP/1.1 401"));
}

// Changes name and avatar through the same endpoint, reads both back, then tries the name from a
// second device.
TEST_F(ProfileTest, NicknameAndAvatarUpdates) {
  Register();
  const std::string persian = "\xD9\x85\xD8\xA7\xD8\xB1 \xD8\xB7\xD9\x84\xD8\xA7\xDB\x8C\xDB\x8C";
  api::Reply reply = Await(api().PutProfile(persian));
  ASSERT_TRUE(reply);
  EXPECT_EQ(engine::ReadJsonText(*reply, "errorCode"), "NoError");
  auto seen = backend().RequestsTo("/Profile/Update");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "PUT");
  EXPECT_EQ(seen[0].body, "{\"profileUserName\":\"" + persian +
                              "\",\"profileDeviceID\":\"a1b2c3d4e5f60718293a4b5c6d7e8f90\",\"gameID\":10}");
  // These three bytes are the UTF-8 byte order mark, which must not precede the JSON.
  EXPECT_NE(seen[0].body.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(seen[0].Header("token"), api().gameToken());

  reply = Await(api().PutProfilePicture(4));
  ASSERT_TRUE(reply);
  EXPECT_EQ(engine::ReadJsonText(*reply, "errorCode"), "NoError");
  // The second update carries no name at all. Reading the profile back below shows that the
  // backend kept the name from the first update.
  EXPECT_EQ(backend().RequestsTo("/Profile/Update")[1].body,
            "{\"profileDeviceID\":\"a1b2c3d4e5f60718293a4b5c6d7e8f90\",\"profileAvatarID\":4,\"gameID\":10}");
  ASSERT_TRUE(Await(api().GetProfile()));
  EXPECT_EQ(state().GetProfile().playerName.str(), persian);
  EXPECT_EQ(state().GetProfile().avatarID, 4);

  // Another device may not take the same name.
  engine::Preferences::DeleteKey("token");
  // Together with the deleted token and the cache reset this makes the client a new device, so
  // Register creates a second profile rather than finding the first.
  engine::AppSettings().Set("deviceId", "another-device");
  engine::Device::ResetIdentifierCache();
  Register();
  reply = Await(api().PutProfile(persian));
  ASSERT_TRUE(reply);
  // A refusal is still a reply: the result holds an object, and only its errorCode tells that the
  // name was not taken over.
  EXPECT_EQ(engine::ReadJsonText(*reply, "errorCode"), "DuplicateUsername");
}

// A closed connection gives an empty reply for both calls, and the name already in the state must
// survive.
TEST_F(ProfileTest, UpdatesWithoutAReplyLeaveTheStateAlone) {
  backend().Script("/Profile/Update", Scripted::Close());
  state().GetProfile().playerName = "Kept";
  EXPECT_FALSE(Await(api().PutProfile("New")));
  EXPECT_FALSE(Await(api().PutProfilePicture(3)));
  EXPECT_EQ(state().GetProfile().playerName.str(), "Kept");
}

}  // namespace
