#include "shell/notification_manager.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/wall_clock.h"
#include "engine/notify/local_notifications.h"

namespace shell {
namespace {

namespace Notify = engine::Notifications;

constexpr const char* kGameName = "تولوارین";
constexpr int kReminderDays = 3;
constexpr std::chrono::hours kThreeDays{24 * kReminderDays};

}  // namespace

void NotificationManager::Awake() { SetNotif(); }

void NotificationManager::SetNotif() {
  Notify::CancelAllScheduledNotifications();
  Notify::CancelAllNotifications();
  Notify::CancelAllDisplayedNotifications();

  Notify::Channel channel;
  channel.id = kChannelId;
  channel.name = kGameName;
  channel.description = "channel_description";
  channel.importance = Notify::Importance::Default;
  channel.canShowBadge = false;
  channel.enableLights = false;
  channel.enableVibration = false;
  channel.lockScreenVisibility = Notify::LockScreenVisibility::Private;
  Notify::RegisterChannel(channel);

  if (notifDescription.empty()) {
    engine::Log::Error("NotificationManager has no reminder texts");
    return;
  }
  Notify::Notification reminder;
  reminder.title = kGameName;
  reminder.text = notifDescription[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(notifDescription.size())))];
  reminder.smallIcon = "icon";
  reminder.largeIcon = "large_image";
  // Three calendar days on the device's clock, as the player counts them.
  reminder.fireTime = engine::WallClock::AddLocalDays(engine::WallClock::UtcNow(), kReminderDays);
  reminder.repeatInterval = std::chrono::duration_cast<std::chrono::seconds>(kThreeDays);
  reminder.color = engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
  reminder.shouldAutoCancel = true;
  reminder.style = Notify::NotificationStyle::BigPictureStyle;
  Notify::SendNotification(reminder, kChannelId);
  engine::Log::Info("Send note");
}

}  // namespace shell
