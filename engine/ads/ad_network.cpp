#include "engine/ads/ad_network.h"

#include <map>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::Ads {
namespace {

struct Placement {
  AdFormat format = AdFormat::Interstitial;
  bool loaded = false;
};

struct QueuedEvent {
  enum class Kind { Loaded, Error, Closed };
  Kind kind;
  std::string placementId;
  std::string reason;
  bool rewarded = false;
};

// Everything the module remembers is in this one struct, so testing::Reset can restore the
// defaults by assigning a new one. That also restarts the listener ids at 1.
struct Network {
  std::string appId;
  int nextListener = 1;
  std::vector<std::pair<int, AdListener>> listeners;
  std::map<std::string, Placement, std::less<>> placements;
  std::vector<QueuedEvent> queue;
  std::vector<AdCall> calls;
  bool autoFill = true;
  bool rewardEarned = true;
};

Network& State() {
  static Network network;
  return network;
}

void Request(const std::string& placementId, AdFormat format) {
  Network& n = State();
  n.calls.push_back({AdCall::Kind::Request, placementId, format});
  // Creates the placement on its first request. A repeated request sets the format again but
  // leaves `loaded` as it was.
  n.placements[placementId].format = format;
  if (n.autoFill) testing::Fill(placementId);
}

void Deliver(const QueuedEvent& event) {
  Network& n = State();
  auto found = n.placements.find(event.placementId);
  // Fill, Fail and Show accept ids that were not requested. Their events count as interstitial
  // ones here and still reach the listeners, but mark nothing as loaded.
  AdFormat format = found != n.placements.end() ? found->second.format : AdFormat::Interstitial;
  // Marked before the handlers run, so a loaded handler can call Show at once.
  if (event.kind == QueuedEvent::Kind::Loaded && found != n.placements.end()) found->second.loaded = true;
  // A snapshot: a handler may add or remove listeners.
  std::vector<std::pair<int, AdListener>> listeners = n.listeners;
  // Because of the snapshot, a listener removed by an earlier handler still hears this event, and
  // one added meanwhile first hears the next.
  for (const auto& [id, l] : listeners) {
    switch (event.kind) {
      case QueuedEvent::Kind::Loaded:
        if (format == AdFormat::Interstitial && l.onInterstitialLoaded) l.onInterstitialLoaded(event.placementId);
        if (format == AdFormat::Rewarded && l.onRewardedLoaded) l.onRewardedLoaded(event.placementId);
        break;
      case QueuedEvent::Kind::Error:
        if (l.onError) l.onError({event.placementId, event.reason});
        break;
      case QueuedEvent::Kind::Closed:
        if (format == AdFormat::Interstitial && l.onInterstitialClosed) l.onInterstitialClosed(event.placementId);
        if (format == AdFormat::Rewarded && l.onRewardedClosed) l.onRewardedClosed(event.placementId, {event.rewarded});
        break;
    }
  }
}

}  // namespace

void Install(Engine& engine) { engine.AddPhaseHook(FramePhase::Input, &Pump); }

void Initialize(const std::string& appId) {
  State().appId = appId;
  State().calls.push_back({AdCall::Kind::Initialize, appId});
}

int AddListener(AdListener listener) {
  Network& n = State();
  n.listeners.emplace_back(n.nextListener, std::move(listener));
  // Returns the id just stored, then steps the counter, so ids of removed listeners are not given
  // out again before a Reset.
  return n.nextListener++;
}

void RemoveListener(int id) {
  auto& listeners = State().listeners;
  std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void RequestInterstitial(const std::string& placementId) { Request(placementId, AdFormat::Interstitial); }
void RequestRewarded(const std::string& placementId) { Request(placementId, AdFormat::Rewarded); }

bool IsLoaded(const std::string& placementId) {
  auto found = State().placements.find(placementId);
  return found != State().placements.end() && found->second.loaded;
}

void Show(const std::string& placementId) {
  Network& n = State();
  auto found = n.placements.find(placementId);
  AdFormat format = found != n.placements.end() ? found->second.format : AdFormat::Interstitial;
  n.calls.push_back({AdCall::Kind::Show, placementId, format});
  if (found == n.placements.end() || !found->second.loaded) return;
  found->second.loaded = false;
  Log::Info("Ads: showing the " + std::string(format == AdFormat::Rewarded ? "rewarded" : "interstitial") +
            " ad of " + placementId);
  n.queue.push_back({QueuedEvent::Kind::Closed, placementId, {}, format == AdFormat::Rewarded && n.rewardEarned});
  // The network prepares the next rewarded video of a placement by itself.
  if (format == AdFormat::Rewarded && n.autoFill) testing::Fill(placementId);
}

void Pump() {
  Network& n = State();
  if (n.queue.empty()) return;
  std::vector<QueuedEvent> due;
  // The queue is emptied before any handler runs. An event caused by a handler, such as the load
  // after a request made on closing, waits for the next Pump, and the loop below walks a list that
  // nobody appends to.
  due.swap(n.queue);
  for (const QueuedEvent& event : due) Deliver(event);
}

namespace testing {

void Reset() { State() = Network(); }
const std::vector<AdCall>& calls() { return State().calls; }
void ClearCalls() { State().calls.clear(); }
void SetAutoFill(bool fill) { State().autoFill = fill; }
void SetRewardEarned(bool earned) { State().rewardEarned = earned; }

void Fill(const std::string& placementId) {
  // The placement is looked up at delivery, so one requested after this call but before the Pump
  // is still marked as loaded.
  State().queue.push_back({QueuedEvent::Kind::Loaded, placementId, {}, false});
}

void Fail(const std::string& placementId, const std::string& reason) {
  State().queue.push_back({QueuedEvent::Kind::Error, placementId, reason, false});
}

}  // namespace testing
}  // namespace engine::Ads
