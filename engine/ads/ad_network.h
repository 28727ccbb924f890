#pragma once
// The advertising network as the game sees it: configured with the application id,
// asked to prepare an ad for a placement, asked whether one is loaded and to show
// it, and telling its listeners what happened. Events are queued and delivered on
// the main loop (Install pumps them at the start of each frame), never inside the
// call that caused them.
//
// On the desktop there is no network: this stand-in fills every request at the next
// frame (unless told not to), and a shown ad closes at once, a rewarded one with the
// reward earned; a rewarded placement loads again after each show. Every call is recorded, so tests can check what the game asked for
// and script what the network answers.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::Ads {

struct AdError {
  std::string placementId;
  std::string reason;
};

struct Reward {
  bool rewarded = false;
};

// Handlers for the network's events; unset ones are skipped. A listener hears every
// placement's events.
struct AdListener {
  std::function<void(const AdError&)> onError;
  std::function<void(const std::string& placementId)> onInterstitialLoaded;
  std::function<void(const std::string& placementId)> onInterstitialClosed;
  std::function<void(const std::string& placementId)> onRewardedLoaded;
  std::function<void(const std::string& placementId, const Reward&)> onRewardedClosed;
};

enum class AdFormat { Interstitial, Rewarded };

// One call the game made.
struct AdCall {
  enum class Kind { Initialize, Request, Show };
  Kind kind;
  std::string id;  // the application id or the placement id
  AdFormat format = AdFormat::Interstitial;
  friend bool operator==(const AdCall&, const AdCall&) = default;
};

// Pumps the network's events in `engine`'s input phase.
void Install(Engine& engine);

void Initialize(const std::string& appId);
int AddListener(AdListener listener);
void RemoveListener(int id);
void RequestInterstitial(const std::string& placementId);
void RequestRewarded(const std::string& placementId);
bool IsLoaded(const std::string& placementId);
// Shows the loaded ad of the placement; nothing when none is loaded.
void Show(const std::string& placementId);

// Delivers the queued events to the listeners.
void Pump();

namespace testing {
// Forgets every listener, call, loaded ad and queued event, and restores the
// desktop behaviour.
void Reset();
const std::vector<AdCall>& calls();
void ClearCalls();
// Whether requests fill by themselves at the next pump (true on the desktop).
void SetAutoFill(bool fill);
// Whether a rewarded ad closes with the reward earned (true on the desktop).
void SetRewardEarned(bool earned);
// The network's answers to a pending request.
void Fill(const std::string& placementId);
void Fail(const std::string& placementId, const std::string& reason);
}  // namespace testing

}  // namespace engine::Ads
