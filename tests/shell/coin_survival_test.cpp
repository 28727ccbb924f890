// No coin is lost or doubled when a run ends in the middle of a coin request: quit
// (the engine ends with the request in flight) or killed (a child process gets
// SIGKILL while the backend holds its request). The next start must leave the
// backend's ledger and the saved balance equal, with nothing pending.

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "api/calculate_hash_code.h"
#include "api/coin_form.h"
#include "engine/store/data_directory.h"
#include "engine/store/settings.h"
#include "tests/shell/startup_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/test_certificates.h"

namespace {

using test::Scripted;

constexpr const char* kIncrease = "/Profile/IncreaseCoin";
constexpr const char* kDecrease = "/Profile/DecreaseCoin";

class CoinSurvivalTest : public test::StartupTest {
 public:
  // What a scenario plays with.
  using StartupTest::api;
  using StartupTest::BuildLoadingScreen;
  data::Profile& profile() { return state().GetProfile(); }

 protected:
  // A whole start-up from the loading screen; true when it reached the menu.
  bool StartUp() {
    int loads = menuLoads;
    BuildLoadingScreen();
    RunUntilSettled();
    return menuLoads == loads + 1;
  }
  // The pending coins as saved, or none when nothing is pending.
  std::optional<int> PendingAmount() {
    const data::Text& slot = state().GetGameDatabase().increaseHash;
    if (slot.empty()) return std::nullopt;
    return api::ReadCoinForm(api::CalculateHashCode::DecryptStringAES(slot.str(), api::CalculateHashCode::Key()));
  }
  int64_t Ledger() { return backend().service().CoinBalance(api->gameToken()).value_or(-1); }
};

// One run that ends with a coin request in flight.
struct Scenario {
  const char* name;
  bool registeredBefore;  // a first start has registered the device with its 50 coins
  const char* heldPath;   // the backend never answers this request
  std::function<void(CoinSurvivalTest&)> act;
  int savedCoins;    // what the run leaves on file
  int savedPending;
  int finalCoins;    // the ledger and the saved balance after the next start
};

const Scenario kScenarios[] = {
    {"WelcomeGrant", false, kIncrease, [](CoinSurvivalTest& t) { t.BuildLoadingScreen(); }, 0, 50, 50},
    // The game-over panel reports its reward without waiting, then adds it locally.
    {"MatchReward", true, kIncrease,
     [](CoinSurvivalTest& t) {
       t.api->IncreaseCoin(30).Forget();
       t.profile().coin += 30;
       data::SaveSystem::Instance().Save();
     },
     80, 30, 80},
    // The wallet's spend waits for the backend; a gain made meanwhile is credited and
    // saved at once, and its report queues behind the spend.
    {"GainQueuedBehindASpend", true, kDecrease,
     [](CoinSurvivalTest& t) {
       t.api->DecreaseCoin(10).Forget();
       t.profile().coin += 20;
       data::SaveSystem::Instance().Save();
       t.api->IncreaseCoin(20).Forget();
     },
     70, 20, 70},
};

const Scenario& ScenarioNamed(const std::string& name) {
  for (const Scenario& s : kScenarios)
    if (name == s.name) return s;
  return kScenarios[0];
}

enum class Ending { Quit, Killed };

struct Case {
  const Scenario* scenario;
  Ending ending;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.scenario->name << (c.ending == Ending::Quit ? ", quit" : ", killed");
}

constexpr const char* kChildScenario = "SNAKE_COIN_CHILD_SCENARIO";
constexpr const char* kChildDataDirectory = "SNAKE_COIN_CHILD_DATA_DIRECTORY";
constexpr const char* kChildBackend = "SNAKE_COIN_CHILD_BACKEND";
constexpr const char* kChildCa = "SNAKE_COIN_CHILD_CA";

// Starts this test program again as a child that plays `scenario` against our
// backend and data directory (CoinSurvivalChild below).
pid_t SpawnChild(const Scenario& scenario, const std::string& dataDirectory, const std::string& backendUrl) {
  return test::StartChild({std::filesystem::read_symlink("/proc/self/exe").string(),
                           "--gtest_filter=CoinSurvivalChild.DISABLED_PlaysItsScenarioUntilKilled",
                           "--gtest_also_run_disabled_tests"},
                          {std::string(kChildScenario) + "=" + scenario.name,
                           std::string(kChildDataDirectory) + "=" + dataDirectory,
                           std::string(kChildBackend) + "=" + backendUrl,
                           std::string(kChildCa) + "=" + test::Certificates().caFile});
}

bool WaitFor(const std::function<bool()>& done, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class CoinSurvivalEndingTest : public CoinSurvivalTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CoinSurvivalEndingTest, TheNextStartAgreesWithTheBackend) {
  const Scenario& scenario = *GetParam().scenario;
  if (scenario.registeredBefore) {
    ASSERT_TRUE(StartUp());
    ASSERT_EQ(Ledger(), 50);
  }
  backend().Script(scenario.heldPath, Scripted::Hang());
  size_t heldBefore = backend().RequestsTo(scenario.heldPath).size();
  auto held = [&] { return backend().RequestsTo(scenario.heldPath).size() > heldBefore; };
  size_t increasesBefore = backend().RequestsTo(kIncrease).size();

  if (GetParam().ending == Ending::Quit) {
    scenario.act(*this);
    RunUntilDone(held);
  } else {
    pid_t child = SpawnChild(scenario, dataDirectory(), backend().baseUrl());
    ASSERT_GT(child, 0);
    bool inFlight = WaitFor(held, 30.0);
    ::kill(child, SIGKILL);
    int status = test::WaitForChild(child, 10.0);
    ASSERT_TRUE(inFlight) << "the child never sent its coin request";
    EXPECT_EQ(status, 128 + SIGKILL);
  }
  if (scenario.heldPath == std::string(kDecrease)) {
    EXPECT_EQ(backend().RequestsTo(kIncrease).size(), increasesBefore) << "the gain waits behind the spend";
  }

  Restart();
  EXPECT_EQ(profile().coin, scenario.savedCoins);
  EXPECT_EQ(PendingAmount(), scenario.savedPending);

  backend().ClearScripts();
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(Ledger(), scenario.finalCoins);
  EXPECT_EQ(profile().coin, scenario.finalCoins);
  EXPECT_EQ(PendingAmount(), std::nullopt);
  EXPECT_EQ(backend().RequestsTo("/Profile/Register").size(), 1u);
  Restart();  // and on file
  EXPECT_EQ(profile().coin, scenario.finalCoins);
  EXPECT_EQ(PendingAmount(), std::nullopt);
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Scenario& s : kScenarios)
    for (Ending e : {Ending::Quit, Ending::Killed}) cases.push_back({&s, e});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, CoinSurvivalEndingTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.scenario->name) +
                                  (info.param.ending == Ending::Quit ? "Quit" : "Killed");
                         });

// The child of the killed endings: plays its scenario against the parent's backend
// and data directory, then runs frames until it is killed. Skipped unless started so.
using CoinSurvivalChild = CoinSurvivalTest;

TEST_F(CoinSurvivalChild, DISABLED_PlaysItsScenarioUntilKilled) {
  const char* scenario = std::getenv(kChildScenario);
  if (!scenario) GTEST_SKIP() << "runs only as the child of a killed ending";
  engine::DataDirectory::SetOverride(std::getenv(kChildDataDirectory));
  engine::AppSettings().Set("backendBaseUrl", std::getenv(kChildBackend));
  engine::AppSettings().Set("trustedCaFile", std::getenv(kChildCa));
  Restart();
  ScenarioNamed(scenario).act(*this);
  test::RunUntil(engine(), [] { return false; }, 60.0);
  FAIL() << "not killed";
}

}  // namespace
