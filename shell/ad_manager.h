#pragma once
// The persistent ad service over the advertising network: it configures the network
// at start, keeps one interstitial and one rewarded video prepared, shows the
// interstitial at a game over when one is loaded and at least 600 s of wall-clock
// time have passed since the service started or since the last one shown, and shows
// the rewarded video on request, calling the requester back only when the reward
// was earned. A later copy destroys its own object.

#include <functional>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/device/wall_clock.h"

namespace shell {

class AdManager : public engine::Component {
 public:
  static engine::Ref<AdManager> Instance;
  static constexpr double kForceAdSpacingSeconds = 600.0;

  // Reads the settings "adApplicationId", "adInterstitialId" and "adRewardedId".
  AdManager();

  const std::string applicationId;
  const std::string INTERSTITIAL_AD_ID;
  const std::string REWARDED_PLACEMENT_ID;

  int interstitialAdListener = 0;  // the network's listener ids
  int rewardAdListener = 0;
  std::function<void()> rewardAction;
  engine::WallClock::TimePoint lastForceAd;

  // Called at every game over.
  void LoadForceAd();
  // Stores the callback (replacing an earlier one) and shows the rewarded video when
  // one is loaded; otherwise does nothing more.
  void LoadRewardedAd(std::function<void()> OnRewarSuccess);

  void RequestInterstitialAd();
  // Runs once per start: the rewarded placement is never prepared again.
  void RequestRewardAd();

  // The network's events.
  void OnInterstitialAdLoaded(const std::string& placementId);
  void OnInterstitialAdClosed(const std::string& placementId);
  void OnError(const engine::Ads::AdError& error);
  void OnRewardedLoaded(const std::string& placementId);
  void OnRewardedClosed(const std::string& placementId, const engine::Ads::Reward& reward);
  void OnErrorRewardAd(const engine::Ads::AdError& error);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitializeAds();
};

}  // namespace shell
