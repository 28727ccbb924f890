// The ad service over the desktop stand-in of the advertising network: start-up
// preparation, the 600 s spacing of interstitials, rewarded videos and their
// callbacks, error logging, and a second copy.

#include "engine/ads/ad_network.h"
#include "engine/device/wall_clock.h"
#include "shell/ad_manager.h"
#include "tests/support/backend_fixture.h"

namespace {

using engine::Ads::AdCall;
using engine::Ads::AdFormat;
namespace Ads = engine::Ads;
using shell::AdManager;

class AdManagerTest : public test::EngineTest {
 protected:
  AdManagerTest() {
    test::LoadShippedSettings();
    Ads::testing::Reset();
    engine::WallClock::testing::Reset();
    Ads::Install(engine());
  }
  ~AdManagerTest() override {
    // Tests switch off auto-fill or the reward and don't switch them back, so the next test
    // depends on this reset.
    Ads::testing::Reset();
    engine::WallClock::testing::Reset();
  }

  AdManager& Started() {
    AdManager& ads = engine::CreateGameObject("AdManager").AddComponent<AdManager>();
    Step(2);  // the start prepares both ads, the next frame delivers their loads
    // Drops the Initialize and the two start-up requests; otherwise Requests() would begin at 1
    // for both formats.
    Ads::testing::ClearCalls();
    return ads;
  }
  static int Count(AdCall::Kind kind, AdFormat format) {
    int n = 0;
    // The whole && expression is a bool, added as 0 or 1.
    for (const AdCall& c : Ads::testing::calls()) n += c.kind == kind && c.format == format;
    return n;
  }
  static int Shows(AdFormat format) { return Count(AdCall::Kind::Show, format); }
  static int Requests(AdFormat format) { return Count(AdCall::Kind::Request, format); }
};

TEST_F(AdManagerTest, StartConfiguresTheNetworkAndPreparesBothAds) {
  AdManager& ads = engine::CreateGameObject("AdManager").AddComponent<AdManager>();
  Step();
  EXPECT_EQ(ads.INTERSTITIAL_AD_ID.size(), 36u);
  EXPECT_EQ(ads.REWARDED_PLACEMENT_ID.size(), 36u);
  // The lists are compared whole, so the order counts too: the network is initialised before
  // either ad is requested.
  std::vector<AdCall> expected = {{AdCall::Kind::Initialize, ads.applicationId},
                                  {AdCall::Kind::Request, ads.INTERSTITIAL_AD_ID, AdFormat::Interstitial},
                                  {AdCall::Kind::Request, ads.REWARDED_PLACEMENT_ID, AdFormat::Rewarded}};
  EXPECT_EQ(Ads::testing::calls(), expected);
  Step();
  EXPECT_TRUE(Ads::IsLoaded(ads.INTERSTITIAL_AD_ID));
  EXPECT_TRUE(Ads::IsLoaded(ads.REWARDED_PLACEMENT_ID));
}

TEST_F(AdManagerTest, InterstitialsWaitSixHundredSecondsOfWallClockFromStartAndFromEachShow) {
  AdManager& ads = Started();
  engine::WallClock::testing::Advance(599.0);
  ads.LoadForceAd();
  // The text stops at the dot, which leaves the fraction of a second open.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "loadforceAd=599."));
  EXPECT_EQ(Shows(AdFormat::Interstitial), 0);
  EXPECT_EQ(Requests(AdFormat::Interstitial), 0);

  // 599 + 2 = 601 s since the start, just past the limit.
  engine::WallClock::testing::Advance(2.0);
  ads.LoadForceAd();
  EXPECT_EQ(Shows(AdFormat::Interstitial), 1);
  Step();  // the stand-in closes the ad: exactly one new interstitial is prepared
  EXPECT_EQ(Requests(AdFormat::Interstitial), 1);
  Step();
  ASSERT_TRUE(Ads::IsLoaded(ads.INTERSTITIAL_AD_ID));

  // 901 s since the start but 300 s since the show: a clock still counting from the start would
  // let this ad through.
  engine::WallClock::testing::Advance(300.0);
  ads.LoadForceAd();  // the spacing counts again from the show
  EXPECT_EQ(Shows(AdFormat::Interstitial), 1);
  engine::WallClock::testing::Advance(301.0);
  ads.LoadForceAd();
  EXPECT_EQ(Shows(AdFormat::Interstitial), 2);
}

TEST_F(AdManagerTest, AGameOverWithoutALoadedInterstitialPreparesOneAndKeepsTheClock) {
  // Has to come before Started(), whose steps would otherwise deliver the start-up loads.
  Ads::testing::SetAutoFill(false);
  AdManager& ads = Started();
  engine::WallClock::TimePoint started = ads.lastForceAd;
  engine::WallClock::testing::Advance(700.0);
  ads.LoadForceAd();
  EXPECT_EQ(Shows(AdFormat::Interstitial), 0);
  EXPECT_EQ(Requests(AdFormat::Interstitial), 1);
  EXPECT_EQ(ads.lastForceAd, started);

  Ads::testing::Fill(ads.INTERSTITIAL_AD_ID);
  Step();
  // 730 s since the start. Had the attempt without an ad moved the clock, only 30 s would have
  // passed and this show would be refused.
  engine::WallClock::testing::Advance(30.0);
  ads.LoadForceAd();
  EXPECT_EQ(Shows(AdFormat::Interstitial), 1);
  EXPECT_GT(ads.lastForceAd, started);
}

TEST_F(AdManagerTest, OnlyTheLastRewardedCallbackRunsAndOnlyWhenTheRewardWasEarned) {
  Ads::testing::SetAutoFill(false);
  AdManager& ads = Started();
  engine::WallClock::TimePoint started = ads.lastForceAd;
  int a = 0, b = 0;
  // No video is loaded, so nothing is shown; the next call's callback takes the place of this one.
  ads.LoadRewardedAd([&] { ++a; });
  Step(3);
  EXPECT_EQ(Shows(AdFormat::Rewarded), 0);
  EXPECT_EQ(Requests(AdFormat::Rewarded), 0) << "the rewarded placement is never prepared again";
  EXPECT_EQ(a, 0);

  Ads::testing::Fill(ads.REWARDED_PLACEMENT_ID);
  Step();
  ads.LoadRewardedAd([&] { ++b; });
  EXPECT_EQ(Shows(AdFormat::Rewarded), 1);
  Step(3);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(ads.lastForceAd, started) << "a rewarded video never moves the interstitial clock";

  // A video closed before its end earns nothing.
  Ads::testing::SetRewardEarned(false);
  Ads::testing::Fill(ads.REWARDED_PLACEMENT_ID);
  Step();
  ads.LoadRewardedAd([&] { ++b; });
  Step(2);
  // The record was not cleared in between, so this is the first show plus this one.
  EXPECT_EQ(Shows(AdFormat::Rewarded), 2);
  EXPECT_EQ(b, 1);
}

TEST_F(AdManagerTest, EveryRewardedVideoOfARunPaysWithoutPreparingItAgain) {
  AdManager& ads = Started();
  int rewards = 0;
  for (int show = 1; show <= 3; ++show) {
    ads.LoadRewardedAd([&] { ++rewards; });
    Step(2);
    EXPECT_EQ(rewards, show);
  }
  EXPECT_EQ(Shows(AdFormat::Rewarded), 3);
  EXPECT_EQ(Requests(AdFormat::Rewarded), 0) << "prepared once, at the start";
}

TEST_F(AdManagerTest, NetworkErrorsAreLoggedByBothListeners) {
  AdManager& ads = Started();
  log().Clear();
  // A failure on the interstitial id alone has to produce both log lines.
  Ads::testing::Fail(ads.INTERSTITIAL_AD_ID, "no fill");
  Step();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, ads.INTERSTITIAL_AD_ID + ": no fill"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Rewarded ad has an error"));
  EXPECT_EQ(Shows(AdFormat::Interstitial) + Shows(AdFormat::Rewarded), 0);
}

TEST_F(AdManagerTest, ASecondServiceDestroysItsObjectAndTheFirstKeepsServing) {
  AdManager& first = Started();
  engine::GameObject& second = engine::CreateGameObject("AdManager2");
  second.AddComponent<AdManager>();
  // Turns false once the object is destroyed, whereas the plain reference must not be used after
  // the steps below.
  engine::ObjectRef secondRef = &second;
  Step(2);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(AdManager::Instance.get(), &first);
  EXPECT_TRUE(first.gameObject().isPersistent());
  EXPECT_TRUE(Ads::testing::calls().empty()) << "the copy never configured the network";

  int rewards = 0;
  first.LoadRewardedAd([&] { ++rewards; });
  // The video loaded during Started() is still on hand, so no Fill() is needed before the show.
  Step();
  EXPECT_EQ(rewards, 1) << "one listener per handler: the callback runs once";
}

}  // namespace
