/*
 * Connects the game's ad requests to the network's events. The first instance claims the static
 * handle in Awake, then Start configures the network, attaches two listeners and requests both
 * placements. LoadForceAd is governed by a clock and by whether an ad is loaded; LoadRewardedAd
 * stores an action that the close event runs later. A duplicate passes through the same lifecycle
 * methods, so these compare themselves with the handle before acting.
 */
#include "shell/ad_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/store/settings.h"

namespace shell {

engine::Ref<AdManager> AdManager::Instance;

// The ids are const and read once here; a later change of the settings does not reach a living
// service.
AdManager::AdManager()
    : applicationId(engine::AppSettings().GetString("adApplicationId")),
      INTERSTITIAL_AD_ID(engine::AppSettings().GetString("adInterstitialId")),
      REWARDED_PLACEMENT_ID(engine::AppSettings().GetString("adRewardedId")) {}

void AdManager::Awake() {
  lastForceAd = engine::WallClock::UtcNow();
  if (AdManager* existing = Instance.get(); existing && existing != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void AdManager::Start() {
  // A copy that is going away must not configure the network a second time.
  if (Instance.get() == this) InitializeAds();
}

void AdManager::OnDestroy() {
  // A discarded duplicate added no listeners, so both of its ids are still 0.
  engine::Ads::RemoveListener(interstitialAdListener);
  engine::Ads::RemoveListener(rewardAdListener);
  // Without this test a duplicate going away would clear the handle of the surviving service.
  if (Instance.get() == this) Instance = {};
}

void AdManager::InitializeAds() {
  engine::Ads::Initialize(applicationId);
  // Attached once for the service's life, so that each event reaches each handler once
  // however often the interstitial is prepared again.
  engine::Ref<AdManager> self = this;
  engine::Ads::AdListener interstitial;
  interstitial.onError = [self](const engine::Ads::AdError& e) { if (self) self->OnError(e); };
  interstitial.onInterstitialLoaded = [self](const std::string& p) { if (self) self->OnInterstitialAdLoaded(p); };
  interstitial.onInterstitialClosed = [self](const std::string& p) { if (self) self->OnInterstitialAdClosed(p); };
  interstitialAdListener = engine::Ads::AddListener(std::move(interstitial));
  engine::Ads::AdListener rewarded;
  rewarded.onError = [self](const engine::Ads::AdError& e) { if (self) self->OnErrorRewardAd(e); };
  rewarded.onRewardedLoaded = [self](const std::string& p) { if (self) self->OnRewardedLoaded(p); };
  rewarded.onRewardedClosed = [self](const std::string& p, const engine::Ads::Reward& r) {
    if (self) self->OnRewardedClosed(p, r);
  };
  rewardAdListener = engine::Ads::AddListener(std::move(rewarded));
  // Requested only after both listeners are attached, so that no load or error event is missed.
  RequestInterstitialAd();
  RequestRewardAd();
}

void AdManager::RequestInterstitialAd() { engine::Ads::RequestInterstitial(INTERSTITIAL_AD_ID); }
void AdManager::RequestRewardAd() { engine::Ads::RequestRewarded(REWARDED_PLACEMENT_ID); }

void AdManager::LoadForceAd() {
  double elapsed = engine::WallClock::SecondsBetween(lastForceAd, engine::WallClock::UtcNow());
  engine::Log::Info("loadforceAd=" + std::to_string(elapsed));
  if (elapsed < kForceAdSpacingSeconds) return;
  if (engine::Ads::IsLoaded(INTERSTITIAL_AD_ID)) {
    // The clock restarts only when an ad is shown. If none is loaded after 700 s, this call just
    // requests one, and the next game over may show it without another 600 s wait.
    lastForceAd = engine::WallClock::UtcNow();
    engine::Ads::Show(INTERSTITIAL_AD_ID);
  } else {
    RequestInterstitialAd();
  }
}

void AdManager::LoadRewardedAd(std::function<void()> OnRewarSuccess) {
  // Stored before Show, so the action is in place whenever the close event arrives.
  rewardAction = std::move(OnRewarSuccess);
  if (engine::Ads::IsLoaded(REWARDED_PLACEMENT_ID)) engine::Ads::Show(REWARDED_PLACEMENT_ID);
}

void AdManager::OnInterstitialAdLoaded(const std::string& placementId) {
  engine::Log::Info("Interstitial ad loaded: " + placementId);
}

// Closing is the moment to prepare the next interstitial, since the one just shown is used up.
void AdManager::OnInterstitialAdClosed(const std::string& /*placementId*/) { RequestInterstitialAd(); }

void AdManager::OnError(const engine::Ads::AdError& error) {
  engine::Log::Info("AdNetwork error, placement " + error.placementId + ": " + error.reason);
}

void AdManager::OnRewardedLoaded(const std::string& placementId) {
  engine::Log::Info("Rewarded ad loaded: " + placementId);
}

void AdManager::OnRewardedClosed(const std::string& /*placementId*/, const engine::Ads::Reward& reward) {
  // A video closed without earning the reward ends here, and the requester hears nothing.
  if (!reward.rewarded) return;
  if (rewardAction) rewardAction();
  engine::Log::Info("Rewarded ad closed");
}

void AdManager::OnErrorRewardAd(const engine::Ads::AdError& /*error*/) {
  engine::Log::Info("Rewarded ad has an error");
}

}  // namespace shell
