#pragma once
// Local notifications: channels, and notifications scheduled for a fire time with an
// optional repeat, cancelled wholesale. On a phone this is the platform's service;
// the desktop has none, so this stand-in keeps the schedule for the run, logs what
// is sent and lets tests look at every channel, pending and shown notification.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace engine::Notifications {

enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };
enum class NotificationStyle { None = 0, BigPictureStyle = 1, BigTextStyle = 2 };

using TimePoint = std::chrono::system_clock::time_point;

struct Channel {
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
  std::string group;  // empty: none
  bool canShowBadge = true;
  bool enableLights = false;
  bool enableVibration = false;
  std::vector<long> vibrationPattern;
  LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
};

struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  TimePoint fireTime{};
  std::optional<std::chrono::seconds> repeatInterval;
  std::optional<Color> color;
  bool shouldAutoCancel = false;
  NotificationStyle style = NotificationStyle::None;
};

struct Scheduled {
  int id = 0;
  std::string channelId;
  Notification notification;
};

// A channel with the same id replaces the earlier one.
void RegisterChannel(const Channel& channel);
// Schedules `notification` on a registered channel; its id, or 0 when the channel
// does not exist (logged).
int SendNotification(const Notification& notification, const std::string& channelId);
void CancelAllScheduledNotifications();
void CancelAllNotifications();
void CancelAllDisplayedNotifications();

namespace testing {
void Reset();
const std::vector<Channel>& channels();
const std::vector<Scheduled>& scheduled();
const std::vector<Scheduled>& displayed();
// As if the platform had shown a notification on screen.
void Display(const Notification& notification, const std::string& channelId);
}  // namespace testing

}  // namespace engine::Notifications
