// The local backend's request handling and store, without the network.

#include <gtest/gtest.h>

#include "engine/crypto/aes_cbc.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/key_derivation.h"
#include "engine/json/json_reading.h"
#include "engine/store/atomic_file.h"
#include "tests/support/temp_directory.h"
#include "tools/dev-backend/core/backend_service.h"

namespace {

using devbackend::HttpReply;
using devbackend::RawRequest;

// Used both in the service's configuration and as Payload's default, so a payload made without
// naming secrets is one the service can decrypt.
const devbackend::CoinSecrets kSecrets = {"ArenaCoinKey1", "SnakeSalt0"};

// Encrypts a coin form the way the service expects it: the bytes 16, 0, 0, 0, then the 16 IV
// bytes, then the AES-CBC ciphertext, all in Base64. The key is derived from the pass phrase and
// salt, so changing either gives a payload the service must refuse. The IV is fixed, which makes
// the same form and secrets give the same text.
std::string Payload(const std::string& form, const devbackend::CoinSecrets& secrets = kSecrets) {
  std::vector<uint8_t> salt(secrets.salt.begin(), secrets.salt.end());
  engine::SecureBytes key = engine::DerivePbkdf2HmacSha1(secrets.passPhrase, salt, 1000, 32);
  std::vector<uint8_t> iv(16, 0x42);
  std::vector<uint8_t> bytes = {16, 0, 0, 0};
  bytes.insert(bytes.end(), iv.begin(), iv.end());
  auto cipher = engine::AesCbcEncrypt(key, iv, std::vector<uint8_t>(form.begin(), form.end()));
  bytes.insert(bytes.end(), cipher.begin(), cipher.end());
  return engine::Base64Encode(bytes);
}

// CoinForm(50) gives {"Coin":50,"Gem":0,"GameID":10}; another game number makes a form that
// decrypts properly but belongs elsewhere.
std::string CoinForm(int coin, int game = 10) {
  return "{\"Coin\":" + std::to_string(coin) + ",\"Gem\":0,\"GameID\":" + std::to_string(game) + "}";
}

// Each test gets its own fixture, and with it an empty in-memory database, so profiles and
// balances never carry over from one test to the next.
class DevBackendTest : public ::testing::Test {
 protected:
  explicit DevBackendTest(const std::string& path = ":memory:") : store_(path), service_(store_, Config()) {}
  static devbackend::BackendConfig Config() {
    devbackend::BackendConfig config;
    config.secrets = kSecrets;
    // The two version numbers differ, so a reply that swapped them would fail the version test.
    config.version.versionCode = 6;
    config.version.forceUpdate = 5;
    return config;
  }

  HttpReply Call(std::string method, std::string target, std::string body = {},
                 std::vector<std::pair<std::string, std::string>> headers = {}) {
    RawRequest request{std::move(method), std::move(target), std::move(headers), std::move(body)};
    return service_.Handle(request);
  }
  // A body that does not parse becomes JSON null, so a bad reply shows up as a failed expectation
  // and not as a read of an empty optional.
  static engine::JsonDocument Json(const HttpReply& reply) { return engine::ParseJson(reply.body).value_or(nullptr); }
  static std::string Code(const HttpReply& reply) { return engine::ReadJsonText(Json(reply), "errorCode"); }

  // Registers a device and returns its token. The device text is pasted into the JSON unescaped,
  // so it must hold no double quote or backslash. The status is 200 for a known device too, so
  // this check alone does not prove that the profile is new.
  std::string Register(const std::string& device) {
    HttpReply reply = Call("POST", "/Profile/Register",
                           R"({"profileUserName":"Guset_)" + device.substr(0, 6) + R"(7","profileDeviceID":")" + device +
                               R"(","profileAvatarID":0,"gameID":10})");
    EXPECT_EQ(reply.status, 200);
    return engine::ReadJsonText(Json(reply), "token");
  }
  // The signed-in token and the encrypted amount both travel as headers of a GET request without a
  // body.
  HttpReply Coins(const std::string& token, const std::string& payload, bool increase = true) {
    return Call("GET", increase ? "/Profile/IncreaseCoin" : "/Profile/DecreaseCoin", {},
                {{"Content-Type", "application/json"}, {"token", token}, {"payload", payload}});
  }
  HttpReply Update(const std::string& token, const std::string& body) {
    return Call("PUT", "/Profile/Update", body, {{"token", token}});
  }

  // The store is declared before the service because members are constructed in this order and the
  // service is given the store.
  devbackend::BackendStore store_;
  devbackend::BackendService service_;
};

// Registering a known device again must keep its profile but replace its token.
TEST_F(DevBackendTest, RegistrationByDevice) {
  HttpReply first = Call("POST", "/Profile/Register",
                         R"({"profileUserName":"Guset_abcdef1","profileDeviceID":"abcdef-1","profileAvatarID":0,"gameID":10})");
  EXPECT_EQ(Code(first), "NoError");
  std::string token = engine::ReadJsonText(Json(first), "token");
  // 24 random bytes written in hexadecimal make 48 characters.
  EXPECT_EQ(token.size(), 48u);
  HttpReply again = Call("POST", "/Profile/Register", R"({"profileDeviceID":"abcdef-1","gameID":10})");
  EXPECT_EQ(Code(again), "AllreadyExist");
  std::string newToken = engine::ReadJsonText(Json(again), "token");
  EXPECT_NE(newToken, token);  // only a digest is kept, so the device gets a fresh one
  // Replacing the token ends the old one at once.
  EXPECT_EQ(Call("GET", "/Profile/GetInfo/10", {}, {{"token", token}}).status, 401);
  HttpReply info = Call("GET", "/Profile/GetInfo/10", {}, {{"token", newToken}});
  EXPECT_EQ(Code(info), "NoError");
  // The second registration sent no name, and the name from the first one must survive it.
  EXPECT_EQ(engine::ReadJsonText(Json(info), "profileUserName"), "Guset_abcdef1");
  EXPECT_EQ(engine::ReadJsonInteger(Json(info), "profileID"), engine::ReadJsonInteger(Json(first), "profileID"));

  // In turn: no JSON at all, an array, no device, an empty device, a foreign game and a device
  // that is not text.
  for (const char* bad : {"", "[]", R"({"gameID":10})", R"({"profileDeviceID":"","gameID":10})",
                          R"({"profileDeviceID":"x","gameID":11})", R"({"profileDeviceID":7,"gameID":10})"})
    EXPECT_EQ(Call("POST", "/Profile/Register", bad).status, 400) << bad;
  // The token is valid here, so the 404 comes from the game number in the path. The next call has
  // the right game but no token.
  EXPECT_EQ(Call("GET", "/Profile/GetInfo/11", {}, {{"token", newToken}}).status, 404);
  EXPECT_EQ(Call("GET", "/Profile/GetInfo/10").status, 401);
}

TEST_F(DevBackendTest, NicknamesAreUniqueAndChecked) {
  std::string a = Register("device-a");
  std::string b = Register("device-b");
  EXPECT_EQ(Code(Update(a, R"({"profileUserName":"مار طلایی","profileDeviceID":"device-a","gameID":10})")), "NoError");
  HttpReply taken = Update(b, R"({"profileUserName":"مار طلایی","profileDeviceID":"device-b","gameID":10})");
  // A taken name is an ordinary answer with status 200; only the errorCode tells the client that
  // nothing was changed.
  EXPECT_EQ(taken.status, 200);
  EXPECT_EQ(Code(taken), "DuplicateUsername");
  // Sending one's own current name again is no duplicate, because the search for other holders
  // leaves out the asking profile.
  EXPECT_EQ(Code(Update(a, R"({"profileUserName":"مار طلایی","profileDeviceID":"device-a","gameID":10})")), "NoError");
  // Empty, a leading space, a trailing space, a line break (the JSON escape is decoded by the
  // parser), a number, null, and 33 letters and digits, one over the limit of 32.
  for (const char* bad : {R"("")", R"(" lead")", R"("trail ")", R"("a\nb")", R"(12)", R"(null)",
                          R"("abcdefghijklmnopqrstuvwxyz0123456")"})
    EXPECT_EQ(Code(Update(b, std::string(R"({"profileUserName":)") + bad + R"(,"gameID":10})")), "InvalidUsername") << bad;
  EXPECT_EQ(Code(Update(b, R"({"profileAvatarID":-1,"gameID":10})")), "InvalidAvatar");
  EXPECT_EQ(Code(Update(b, R"({"profileAvatarID":5,"gameID":10})")), "NoError");
  EXPECT_EQ(engine::ReadJsonInteger(Json(Call("GET", "/Profile/GetInfo/10", {}, {{"token", b}})), "profileAvatarID"), 5);
  EXPECT_EQ(Update("forged", R"({"profileAvatarID":5,"gameID":10})").status, 401);
}

// Follows one balance through its limits: 50 gained, 20 spent, 30 left, then a gain that would
// pass the 32-bit maximum.
TEST_F(DevBackendTest, CoinsWithTheirPayloadChecked) {
  std::string token = Register("device-c");
  HttpReply gained = Coins(token, Payload(CoinForm(50)));
  EXPECT_EQ(Code(gained), "NoError");
  EXPECT_EQ(engine::ReadJsonInteger(Json(gained), "profileCoin"), 50);
  EXPECT_EQ(Code(Coins(token, Payload(CoinForm(20)), false)), "NoError");
  // 31 is just one more than the 30 left. The balance read below shows that a refusal takes
  // nothing.
  HttpReply refused = Coins(token, Payload(CoinForm(31)), false);
  EXPECT_EQ(refused.status, 200);
  EXPECT_EQ(Code(refused), "NotEnoughCoin");
  EXPECT_EQ(service_.CoinBalance(token), 30);
  EXPECT_EQ(Code(Coins(token, Payload(CoinForm(2147483647)))), "NoError");
  EXPECT_EQ(service_.CoinBalance(token), 2147483647);  // held at the 32-bit maximum

  struct Case {
    const char* name;
    std::string payload;
    const char* code;
  };
  // All but the last are refused as payloads, whether they fail at decoding, decryption, the
  // form's fields or the game number. The negative amount decrypts and parses correctly, so it
  // reaches the later check with its own code.
  const Case cases[] = {
      {"no payload", "", "InvalidPayload"},
      {"not Base64", "%%%%", "InvalidPayload"},
      {"another pass phrase", Payload(CoinForm(5), {"OtherPassPhr1", "SnakeSalt0"}), "InvalidPayload"},
      {"another salt", Payload(CoinForm(5), {"ArenaCoinKey1", "OtherSalt0"}), "InvalidPayload"},
      {"another game", Payload(CoinForm(5, 11)), "InvalidPayload"},
      {"not a coin form", Payload("{\"Gem\":0}"), "InvalidPayload"},
      {"a fraction", Payload("{\"Coin\":1.5,\"Gem\":0,\"GameID\":10}"), "InvalidPayload"},
      {"a negative amount", Payload(CoinForm(-5)), "InvalidAmount"},
  };
  for (const Case& c : cases) {
    HttpReply reply = Coins(token, c.payload);
    EXPECT_EQ(reply.status, 400) << c.name;
    EXPECT_EQ(Code(reply), c.code) << c.name;
  }
  // The payload is valid, so the 401 can only come from the token. The POST after it is turned
  // away by its method before the missing token matters.
  EXPECT_EQ(Coins("forged", Payload(CoinForm(5))).status, 401);
  EXPECT_EQ(Call("POST", "/Profile/IncreaseCoin").status, 405);
}

TEST_F(DevBackendTest, BackupsAndTheGameLog) {
  std::string token = Register("device-d");
  int id = engine::ReadJsonInteger(Json(Call("GET", "/Profile/GetInfo/10", {}, {{"token", token}})), "profileID");
  // Left without its closing brace on purpose: each call below appends its remaining members, if
  // it has some, and then the brace.
  std::string key = "{\"profileID\":" + std::to_string(id) + ",\"title\":\"Data\",\"gameID\":10";
  // Nothing has been stored under this title yet, so the profile's existence is not enough.
  EXPECT_EQ(Call("POST", "/ExtraInfo/GetInfo", key + "}").status, 404);
  EXPECT_EQ(Code(Call("POST", "/ExtraInfo/Insert", key + ",\"infoJson\":\"{\\\"a\\\":1}\"}")), "NoError");
  // The same profile, title and game again: the second text must replace the first, as the read
  // below confirms.
  EXPECT_EQ(Code(Call("POST", "/ExtraInfo/Insert", key + ",\"infoJson\":\"{\\\"a\\\":2}\"}")), "NoError");
  HttpReply backup = Call("POST", "/ExtraInfo/GetInfo", key + "}");
  EXPECT_EQ(engine::ReadJsonText(Json(backup), "infoJson"), "{\"a\":2}");
  // A backup needs an existing profile. The call after it sends infoJson as an object, which is
  // refused because the member must be a string that contains JSON.
  EXPECT_EQ(Call("POST", "/ExtraInfo/Insert", R"({"profileID":999,"title":"Data","infoJson":"{}","gameID":10})").status, 404);
  EXPECT_EQ(Call("POST", "/ExtraInfo/Insert", key + ",\"infoJson\":{}}").status, 400);

  // Unlike a backup, a log entry is accepted for profile 0, which no registration has created, and
  // its infoJson may be plain text.
  EXPECT_EQ(Code(Call("POST", "/GameLog/Insert", R"({"profileID":0,"title":"splash_enter_game","infoJson":"Eneter To Game","gameID":10})")), "NoError");
  EXPECT_EQ(store_.GameLogCount(), 1);
  // Refused for the missing profileID; the absent infoJson alone would be allowed.
  EXPECT_EQ(Call("POST", "/GameLog/Insert", R"({"title":"t","gameID":10})").status, 400);
}

TEST_F(DevBackendTest, VersionQueryAndRouting) {
  // The doubled ampersand leaves an empty piece in the query, which the parser has to step over.
  HttpReply version = Call("GET", "/AppVersion/version?GameID=10&&platform=bazar");
  engine::JsonDocument v = Json(version);
  EXPECT_EQ(engine::ReadJsonInteger(v, "versionCode"), 6);
  EXPECT_EQ(engine::ReadJsonInteger(v, "forceUpdate"), 5);
  EXPECT_FALSE(engine::ReadJsonText(v, "updateDescription").empty());
  EXPECT_FALSE(engine::ReadJsonText(v, "downloadUrl").empty());
  EXPECT_EQ(Call("GET", "/AppVersion/version?GameID=10&&platform=myket").status, 200);
  EXPECT_EQ(Call("GET", "/AppVersion/version?GameID=10&&platform=other").status, 400);
  EXPECT_EQ(Call("GET", "/AppVersion/version?GameID=9&&platform=bazar").status, 400);
  // An unknown path gives 404, while a known path with the wrong method gives 405.
  EXPECT_EQ(Call("GET", "/Nowhere").status, 404);
  EXPECT_EQ(Call("GET", "/Profile/Register").status, 405);
}

TEST_F(DevBackendTest, OutsideTextIsStoredAsTextNeverAsSql) {
  // The quote would end a string literal if the text were pasted into an SQL statement. Finding
  // the same device again afterwards shows that the table is still there and the text was kept
  // unchanged.
  std::string device = "x'); DROP TABLE profiles; --";
  std::string token = Register(device);
  EXPECT_FALSE(token.empty());
  EXPECT_EQ(Code(Call("POST", "/Profile/Register", R"({"profileDeviceID":"x'); DROP TABLE profiles; --","gameID":10})")),
            "AllreadyExist");
}

// Uses a real file instead of the in-memory database, since the data must outlive the store
// object.
TEST(DevBackendStoreTest, KeepsItsDataAcrossRunsAndNoTokenInClear) {
  test::TempDirectory directory;
  std::string path = directory.PathOf("backend.sqlite");
  std::string token;
  {
    devbackend::BackendStore store(path);
    ASSERT_TRUE(store.ok()) << store.error();
    // The default configuration is enough here: registration does not use the coin secrets, and
    // its game number matches the request's 10.
    devbackend::BackendService service(store, {});
    RawRequest request{"POST", "/Profile/Register", {}, R"({"profileDeviceID":"keep-me","gameID":10})"};
    token = engine::ReadJsonText(engine::ParseJson(service.Handle(request).body).value(), "token");
  }
  // The first store went out of scope above, so this one can only know what reached the disk.
  devbackend::BackendStore reopened(path);
  ASSERT_TRUE(reopened.ok());
  EXPECT_TRUE(reopened.FindByToken(10, token));
  EXPECT_FALSE(reopened.FindByToken(10, token + "x"));
  // SQLite's write-ahead log can hold recently written pages, so it is searched as well. It may be
  // gone after the database is closed, so a file that cannot be read is skipped.
  for (const char* file : {"backend.sqlite", "backend.sqlite-wal"}) {
    std::string bytes;
    if (engine::ReadWholeFile(directory.PathOf(file), bytes)) {
      EXPECT_EQ(bytes.find(token), std::string::npos) << file;
    }
  }
}

}  // namespace

namespace {

TEST(DevBackendStoreTest, TheGameLogKeepsTheNewestEntriesOfEachProfile) {
  devbackend::BackendStore store(":memory:", {.entries = 3, .bytes = 40});
  ASSERT_TRUE(store.ok());
  ASSERT_TRUE(store.AddGameLog(2, 10, "other", ""));
  for (const char* title : {"t1", "t2", "t3", "t4", "t5"}) ASSERT_TRUE(store.AddGameLog(1, 10, title, "x"));
  EXPECT_EQ(store.GameLogTitles(1), (std::vector<std::string>{"t3", "t4", "t5"}));
  ASSERT_TRUE(store.AddGameLog(1, 10, "big", std::string(32, 'b')));  // 35 bytes: only t5 (3) fits beside it
  EXPECT_EQ(store.GameLogTitles(1), (std::vector<std::string>{"t5", "big"}));
  ASSERT_TRUE(store.AddGameLog(1, 10, "huge", std::string(100, 'h')));  // over the cap alone: still kept
  EXPECT_EQ(store.GameLogTitles(1), (std::vector<std::string>{"huge"}));
  EXPECT_EQ(store.GameLogTitles(2), (std::vector<std::string>{"other"}));
}

}  // namespace
