// The loading screen's synchronisation with the backend, end to end over HTTP: the
// three roads (new device, registered device with and without its token), every
// failure that shows the retry panel, and the retry.

#include <filesystem>

#include "engine/device/device_identifier.h"
#include "engine/store/preferences.h"
#include "engine/store/settings.h"
#include "tests/shell/startup_fixture.h"

namespace {

using test::Scripted;

// Runs the loading screen against an HTTP backend that can delay or drop replies, and reads the
// result from the requests sent, the panel shown and the menu loads. The road taken follows from
// what is prepared before BuildLoadingScreen(): a stored token, a device known to the backend
// without its token, or neither. Scripted failures must be queued before the step they should hit,
// and a last argument of 1 spends them on a single request. Sent() counts since the last
// ClearRequests(), so set-up traffic has to be cleared where it would disturb a count.
class LoadingSplashTest : public test::StartupTest {
 protected:
  size_t Sent(const char* path) { return backend().RequestsTo(path).size(); }
  static constexpr const char* kProfileRead = "/Profile/GetInfo/10";
};

TEST_F(LoadingSplashTest, ANewDeviceStartsFreshWithTheWelcomeGrantAndReachesTheMenu) {
  state().GetGameDatabase().xp = 640;  // held before the registration: must not survive it
  // A slow version reply lets the first bar step run to its end.
  backend().Script("/AppVersion/version", Scripted::Delay(0.3), 1);
  BuildLoadingScreen();
  Step();
  EXPECT_EQ(percent->text(), "0%");
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
  EXPECT_FALSE(retryShown());
  EXPECT_TRUE(loadingShown());
  RunFor(0.6);
  EXPECT_EQ(percent->text(), "10%");

  RunUntilDone([&] { return percent && percent->text() == "100%"; });
  EXPECT_EQ(menuLoads, 0) << "the menu waits 2 s after the bar is full";
  RunUntilSettled();
  ASSERT_EQ(menuLoads, 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "InserProfile For First Time"));

  const std::string token = api->gameToken();
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(backend().service().CoinBalance(token), 50);
  EXPECT_EQ(state().GetProfile().coin, 50) << "the balance is the backend's";
  EXPECT_EQ(state().GetGameDatabase().xp, 0);
  EXPECT_FALSE(state().GetGameDatabase().isFirstTime);
  EXPECT_EQ(state().GetPlayerActivityDatabase().taskSaveData.count(), 3);
  data::SaveSystem::Instance().WaitForSaves();
  EXPECT_TRUE(std::filesystem::exists(data::SaveSystem::FilePath()));
  RunUntilDone([&] { return Sent("/GameLog/Insert") == 1; });
  EXPECT_NE(backend().RequestsTo("/GameLog/Insert")[0].body.find("splash_enter_game"), std::string::npos);
  EXPECT_EQ(Sent("/ExtraInfo/Insert"), 0u);
}

TEST_F(LoadingSplashTest, WithATokenAFailedBackupUploadStillLeadsToTheMenu) {
  Register();
  // Register() sent requests too; uncleared, they would spoil the zero expected for registration
  // below.
  backend().ClearRequests();
  backend().Script("/ExtraInfo/Insert", Scripted::Close(), 1);
  BuildLoadingScreen();
  RunUntilSettled();
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(Sent("/Profile/Register"), 0u);
  EXPECT_EQ(Sent("/Profile/IncreaseCoin"), 0u) << "nothing was pending";
  // The dropped upload is tried once and not repeated, and the profile is still read.
  EXPECT_EQ(Sent("/ExtraInfo/Insert"), 1u);
  EXPECT_EQ(Sent(kProfileRead), 1u);
}

TEST_F(LoadingSplashTest, ARegisteredDeviceWithoutItsTokenTakesBackItsBackupAndProfile) {
  Register();
  ASSERT_TRUE(Await(api->GetProfile()));  // the backup goes under the profile's id
  state().GetGameDatabase().xp = 640;
  ASSERT_TRUE(Await(api->InsertExtraInfo()));
  // The app's data cleared: no token, a default state.
  engine::Preferences::DeleteKey("token");
  // With the local state back at its defaults, the 640 found at the end can only have come from
  // the backup.
  data::SaveSystem::Instance().ResetData();
  backend().ClearRequests();

  BuildLoadingScreen();
  RunUntilSettled();
  EXPECT_EQ(menuLoads, 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "get info"));
  EXPECT_EQ(state().GetGameDatabase().xp, 640);
  EXPECT_EQ(Sent("/ExtraInfo/GetInfo"), 1u);
  // One read more than on the road with a token.
  EXPECT_EQ(Sent(kProfileRead), 2u);
  EXPECT_EQ(Sent("/Profile/IncreaseCoin"), 0u) << "no second welcome grant";
}

TEST_F(LoadingSplashTest, EveryFailedStepShowsTheRetryPanelAndStopsThere) {
  struct Case {
    const char* name;
    const char* path;
    bool registered;    // the device holds a token before the start
    bool coinsPending;  // ... and a coin increase waits to be resent
  };
  const Case cases[] = {
      {"version check without a reply", "/AppVersion/version", false, false},
      {"registration without a reply", "/Profile/Register", false, false},
      {"welcome grant refused", "/Profile/IncreaseCoin", false, false},
      {"profile read after the grant", kProfileRead, false, false},
      {"pending coins not resent", "/Profile/IncreaseCoin", true, true},
      {"profile read with a token", kProfileRead, true, false},
  };
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A device of its own for every case, starting from nothing.
    engine::AppSettings().Set("deviceId", "device-" + std::to_string(++device));
    // The identifier is cached, so the new deviceId would go unseen without this.
    engine::Device::ResetIdentifierCache();
    engine::Preferences::DeleteKey("token");
    data::SaveSystem::Instance().ResetData();
    // Comes after the new id and the emptied state, so that the token belongs to this round's
    // device.
    if (c.registered) Register();
    if (c.coinsPending) {
      // This drop is spent on the call below, which leaves 20 coins waiting to be resent. The
      // start needs a drop of its own, queued after it.
      backend().Script("/Profile/IncreaseCoin", Scripted::Close(), 1);
      ASSERT_FALSE(Await(api->IncreaseCoin(20)));
    }
    // Queued after the set-up, whose own requests could otherwise use it up.
    backend().Script(c.path, Scripted::Close(), 1);
    BuildLoadingScreen();
    RunUntilSettled();
    EXPECT_TRUE(retryShown());
    EXPECT_FALSE(loadingShown());
    // Longer than the 2 s the menu waits after a full bar, so a late load would be noticed.
    RunFor(3.0);
    EXPECT_EQ(menuLoads, 0);
    EXPECT_TRUE(state().GetGameDatabase().isFirstTime) << "no first-run set-up before the synchronisation";
    engine::Destroy(splash->gameObject());
    Step();
    // A script that was not used up must not reach the next case.
    backend().ClearScripts();
  }
}

TEST_F(LoadingSplashTest, ARetryAfterAFailedWelcomeGrantResendsItOnTheTokenRoad) {
  backend().Script("/Profile/IncreaseCoin", Scripted::Close(), 1);
  BuildLoadingScreen();
  RunUntilSettled();
  ASSERT_TRUE(retryShown());
  const std::string token = api->gameToken();
  ASSERT_FALSE(token.empty()) << "the registration kept its token";

  splash->OnRetryButton();
  // Read before any step: the retry resets the bar and swaps the panels within the call itself.
  EXPECT_EQ(percent->text(), "0%");
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
  EXPECT_FALSE(retryShown());
  EXPECT_TRUE(loadingShown());
  RunUntilSettled();
  EXPECT_EQ(menuLoads, 1);
  // Still the one registration from before the retry, as the kept token makes a second one
  // needless.
  EXPECT_EQ(Sent("/Profile/Register"), 1u);
  EXPECT_EQ(Sent("/AppVersion/version"), 2u) << "the retry starts at the version check";
  // The dropped request and its resend.
  EXPECT_EQ(Sent("/Profile/IncreaseCoin"), 2u);
  EXPECT_EQ(Sent("/ExtraInfo/Insert"), 1u);
  // 50 and not 100: two requests went out, but the grant counts once.
  EXPECT_EQ(backend().service().CoinBalance(token), 50);
  EXPECT_EQ(state().GetProfile().coin, 50);
}

TEST_F(LoadingSplashTest, WithoutABackendClientTheRetryPanelShows) {
  // The step completes the destruction, so the client is gone when the screen looks for it; api
  // must not be used after this.
  engine::Destroy(api->gameObject());
  Step();
  BuildLoadingScreen();
  RunUntilSettled();
  EXPECT_TRUE(retryShown());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "No ApiManager"));
}

}  // namespace
