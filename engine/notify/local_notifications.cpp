/*
 * Keeps notification channels and the scheduled and displayed notifications in memory, in one
 * service object that all functions share. A channel must be registered before a notification is
 * sent to it. The testing functions read the same lists and can add displayed entries directly.
 */
#include "engine/notify/local_notifications.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::Notifications {
namespace {

struct Service {
  std::vector<Channel> channels;
  std::vector<Scheduled> scheduled;
  std::vector<Scheduled> displayed;
  int nextId = 1;
};

Service& State() {
  static Service service;
  return service;
}

bool HasChannel(const std::string& id) {
  const auto& channels = State().channels;
  return std::any_of(channels.begin(), channels.end(), [&](const Channel& c) { return c.id == id; });
}

}  // namespace

void RegisterChannel(const Channel& channel) {
  auto& channels = State().channels;
  // Replacing in place keeps each channel id unique in the list.
  for (Channel& existing : channels)
    if (existing.id == channel.id) {
      existing = channel;
      return;
    }
  channels.push_back(channel);
}

int SendNotification(const Notification& notification, const std::string& channelId) {
  if (!HasChannel(channelId)) {
    Log::Error("Notification channel '" + channelId + "' is not registered");
    // Ids count up from 1, so 0 marks a notification that was not scheduled.
    return 0;
  }
  Service& s = State();
  int id = s.nextId++;
  s.scheduled.push_back({id, channelId, notification});
  return id;
}

void CancelAllScheduledNotifications() { State().scheduled.clear(); }

void CancelAllNotifications() {
  // The id counter is left alone, so later notifications do not reuse the ids of cancelled ones.
  State().scheduled.clear();
  State().displayed.clear();
}

void CancelAllDisplayedNotifications() { State().displayed.clear(); }

namespace testing {
// Also forgets the channels and restarts the ids at 1.
void Reset() { State() = Service(); }
const std::vector<Channel>& channels() { return State().channels; }
const std::vector<Scheduled>& scheduled() { return State().scheduled; }
const std::vector<Scheduled>& displayed() { return State().displayed; }
void Display(const Notification& notification, const std::string& channelId) {
  Service& s = State();
  // Takes its id from the same counter as SendNotification, but does not check the channel.
  s.displayed.push_back({s.nextId++, channelId, notification});
}
}  // namespace testing

}  // namespace engine::Notifications
