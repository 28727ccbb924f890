// The road of a first start through the real programs: the development backend over
// TLS with a certificate from a throw-away CA, and the game headless, paced in real
// time, from the splash with a fresh data directory. A first start must reach the
// menu with the guest registered and its 50 coins saved and at the backend, nothing
// pending; a second start must register nothing and grant nothing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "data/save_file/save_file_reader.h"
#include "engine/store/atomic_file.h"
#include "tests/support/child_process.h"
#include "tests/support/dev_backend_program.h"
#include "tests/support/temp_directory.h"
#include "tests/support/test_certificates.h"
#include "tools/dev-backend/core/backend_store.h"

namespace {

// Frames of a start (ten seconds): a quiet machine reaches the menu within five; the
// rest is a margin for a loaded one.
constexpr const char* kFrames = "600";

std::string ReadText(const std::string& path) {
  std::string text;
  engine::ReadWholeFile(path, text);
  return text;
}

std::string LastLines(const std::string& path, size_t count = 40) {
  std::vector<std::string> lines;
  std::istringstream in(ReadText(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string tail = "--- last lines of " + path + " ---\n";
  for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
  return tail;
}

size_t CountLines(const std::string& path, const std::string& line) {
  size_t count = 0;
  std::istringstream in(ReadText(path));
  for (std::string l; std::getline(in, l);) count += l == line;
  return count;
}

class FirstStartRoadTest : public ::testing::Test {
 protected:
  ~FirstStartRoadTest() override {
    if (!backend.Stop()) ADD_FAILURE() << "the backend did not stop";
  }

  // The backend's options: TLS with the test server certificate, written out first.
  std::vector<std::string> BackendArguments() const {
    const test::TestCertificates& certificates = test::Certificates();
    EXPECT_TRUE(engine::WriteFileAtomically(root.PathOf("server.pem"), certificates.serverCertificatePem, 0600).ok);
    EXPECT_TRUE(engine::WriteFileAtomically(root.PathOf("server.key"), certificates.serverKeyPem, 0600).ok);
    return {DEV_BACKEND_PROGRAM, "--data-dir", root.PathOf("backend"), "--cert", root.PathOf("server.pem"),
            "--key", root.PathOf("server.key")};
  }

  std::string backendLog() const { return root.PathOf("backend.log"); }
  std::string gameDirectory() const { return root.PathOf("game"); }

  // One start of the game; its exit status.
  int RunGame(const std::string& logFile) {
    pid_t game = test::StartChild({SNAKE_ARENA_PROGRAM, "--headless", "--realtime", "--frames", kFrames,
                                   "--data-dir", gameDirectory()},
                                  {"SNAKE_ARENA_BACKEND_BASE_URL=https://127.0.0.1:" + std::to_string(backend.port()),
                                   "SNAKE_ARENA_TRUSTED_CA_FILE=" + test::Certificates().caFile,
                                   "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"},
                                  logFile);
    return game > 0 ? test::WaitForChild(game, 50.0) : -1;
  }

  // What a start left behind: the saved state, and the backend's record of the
  // guest by its token.
  struct Left {
    bool readable = false;
    int savedCoins = -1;
    std::string savedName;
    bool pending = true;
    std::string token;
    int64_t backendCoins = -1;
    std::string backendName;
  };
  Left WhatIsLeft() {
    Left left;
    std::string bytes = ReadText(gameDirectory() + "/data.fun");
    data::save_file::ReadResult read = data::save_file::ReadSaveFile(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    left.readable = read.ok;
    if (read.ok) {
      left.savedCoins = read.state.profile->coin;
      left.savedName = read.state.profile->playerName.str();
      left.pending = !read.state.gameDatabase->increaseHash.empty();
    }
    nlohmann::json preferences = nlohmann::json::parse(ReadText(gameDirectory() + "/prefs.json"), nullptr, false);
    if (preferences.is_object() && preferences.contains("token") && preferences["token"].is_string())
      left.token = preferences["token"].get<std::string>();
    devbackend::BackendStore store(root.PathOf("backend") + "/backend.sqlite");
    if (auto profile = store.FindByToken(10, left.token)) {
      left.backendCoins = profile->coin;
      left.backendName = profile->userName.value_or("");
    }
    return left;
  }

  test::TempDirectory root;
  test::DevBackendProgram backend{BackendArguments(), backendLog()};
};

TEST_F(FirstStartRoadTest, AFirstStartReachesTheMenuWithItsGrantAndASecondAddsNothing) {
  ASSERT_NE(backend.port(), 0) << "the backend did not start\n" << LastLines(backendLog());
  const std::string firstLog = root.PathOf("first.log");
  ASSERT_EQ(RunGame(firstLog), 0) << LastLines(firstLog);
  EXPECT_NE(ReadText(firstLog).find("Scene loaded: Menu"), std::string::npos);
  Left first = WhatIsLeft();
  EXPECT_TRUE(first.readable);
  EXPECT_FALSE(first.token.empty());
  EXPECT_TRUE(first.savedName.starts_with("Guset_")) << first.savedName;
  EXPECT_EQ(first.backendName, first.savedName);
  EXPECT_EQ(first.savedCoins, 50);
  EXPECT_FALSE(first.pending);
  EXPECT_EQ(first.backendCoins, 50);
  EXPECT_EQ(CountLines(backendLog(), "POST /Profile/Register -> 200"), 1u);
  EXPECT_EQ(CountLines(backendLog(), "GET /Profile/IncreaseCoin -> 200"), 1u);
  if (HasFailure()) FAIL() << LastLines(firstLog) << LastLines(backendLog());

  const std::string secondLog = root.PathOf("second.log");
  ASSERT_EQ(RunGame(secondLog), 0) << LastLines(secondLog);
  EXPECT_NE(ReadText(secondLog).find("Scene loaded: Menu"), std::string::npos);
  Left second = WhatIsLeft();
  EXPECT_EQ(second.token, first.token);
  EXPECT_EQ(second.savedCoins, 50);
  EXPECT_FALSE(second.pending);
  EXPECT_EQ(second.backendCoins, 50);
  EXPECT_EQ(CountLines(backendLog(), "POST /Profile/Register -> 200"), 1u) << "registered again";
  EXPECT_EQ(CountLines(backendLog(), "GET /Profile/IncreaseCoin -> 200"), 1u) << "granted again";
  if (HasFailure()) FAIL() << LastLines(secondLog) << LastLines(backendLog());
}

}  // namespace
