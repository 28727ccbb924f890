// The reminder of each start over the desktop stand-in of local notifications, and
// the platform report.

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/device/platform_info.h"
#include "engine/device/wall_clock.h"
#include "engine/notify/local_notifications.h"
#include "shell/notification_manager.h"
#include "shell/platform_detector.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace Notify = engine::Notifications;
using std::chrono::hours;

// The device's time zone for the life of the object.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

class NotificationTest : public test::EngineTest {
 protected:
  NotificationTest() {
    Notify::testing::Reset();
    engine::WallClock::testing::Reset();
    engine::Device::testing::Reset();
  }
  ~NotificationTest() override {
    Notify::testing::Reset();
    engine::WallClock::testing::Reset();
    engine::Device::testing::Reset();
  }
  // The texts are assigned between BeginConstruction and EndConstruction so that the manager
  // already holds them when its start code runs. The tests look at the result straight after this
  // call, without running a frame.
  shell::NotificationManager& MakeManager(std::vector<std::string> texts) {
    engine::World& world = engine().world();
    world.BeginConstruction();
    auto& manager = engine::CreateGameObject("NotificationManager").AddComponent<shell::NotificationManager>();
    manager.notifDescription = std::move(texts);
    world.EndConstruction();
    return manager;
  }
};

TEST_F(NotificationTest, EachStartLeavesOneReminderThreeDaysAheadRepeatingEveryThreeDays) {
  Notify::Notification old;
  old.title = "old";
  Notify::testing::Display(old, "default_channel");
  MakeManager({"come back", "your snake misses you"});
  // This time is read after the first start, so the first reminder lies at most 72 hours after it.
  auto before = engine::WallClock::UtcNow();
  engine::WallClock::testing::Advance(24 * 3600.0);
  MakeManager({"come back", "your snake misses you"});
  auto secondStart = engine::WallClock::UtcNow();

  EXPECT_TRUE(Notify::testing::displayed().empty()) << "a shown notification is removed at start";
  // Two starts leave one entry, so the second start has dropped the reminder of the first.
  ASSERT_EQ(Notify::testing::scheduled().size(), 1u);
  const Notify::Scheduled& pending = Notify::testing::scheduled()[0];
  EXPECT_EQ(pending.channelId, "default_channel");
  const Notify::Notification& n = pending.notification;
  // The second start comes 24 hours after the first, so its reminder is due about 24 + 72 = 96
  // hours after `before`. The bound of 95 hours rules out the first reminder, due at about 72, and
  // leaves an hour of slack.
  EXPECT_GT(n.fireTime, before + hours(72) + hours(23));
  // The clock was read after the manager had worked out its fire time, so the reminder cannot lie
  // later than this.
  EXPECT_LE(n.fireTime, secondStart + hours(72));
  ASSERT_TRUE(n.repeatInterval.has_value());
  EXPECT_EQ(*n.repeatInterval, std::chrono::seconds(hours(72)));
  EXPECT_EQ(n.title, "تولوارین");
  // Either text may be picked, so the test accepts both and does not depend on the random seed.
  EXPECT_TRUE(n.text == "come back" || n.text == "your snake misses you");
  EXPECT_EQ(n.smallIcon, "icon");
  EXPECT_EQ(n.largeIcon, "large_image");
  EXPECT_EQ(n.color, (engine::Color{0, 0, 1, 1}));
  EXPECT_TRUE(n.shouldAutoCancel);
  EXPECT_EQ(n.style, Notify::NotificationStyle::BigPictureStyle);
  // Each of the two starts writes one line.
  EXPECT_EQ(log().Count(engine::LogLevel::Info), 2);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Send note"));

  ASSERT_EQ(Notify::testing::channels().size(), 1u);
  const Notify::Channel& c = Notify::testing::channels()[0];
  EXPECT_EQ(c.id, "default_channel");
  EXPECT_EQ(c.name, "تولوارین");
  EXPECT_EQ(c.description, "channel_description");
  EXPECT_EQ(static_cast<int>(c.importance), 3);
  EXPECT_TRUE(c.group.empty());
  EXPECT_FALSE(c.canShowBadge || c.enableLights || c.enableVibration);
  EXPECT_TRUE(c.vibrationPattern.empty());
  EXPECT_EQ(static_cast<int>(c.lockScreenVisibility), 0);
}

TEST_F(NotificationTest, TheReminderIsDueThreeCalendarDaysLaterOnTheDevicesClock) {
  using namespace std::chrono;
  const ScopedTimeZone centralEurope("CET-1CEST,M3.5.0,M10.5.0/3");
  struct Case {
    const char* name;
    sys_seconds start;  // noon on the device's clock
    hours ahead;
  };
  const Case cases[] = {
      {"an ordinary week", sys_days{2026y / June / 10} + 10h, 72h},
      {"over the change to summer time", sys_days{2026y / March / 27} + 11h, 71h},
      {"over the change back", sys_days{2026y / October / 23} + 10h, 73h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::WallClock::testing::Reset();
    engine::WallClock::testing::Advance(engine::WallClock::SecondsBetween(engine::WallClock::UtcNow(), c.start));
    MakeManager({"come back"});
    ASSERT_EQ(Notify::testing::scheduled().size(), 1u);
    const Notify::TimePoint due = Notify::testing::scheduled()[0].notification.fireTime;
    EXPECT_NEAR(duration<double>(due - c.start).count(), duration<double>(c.ahead).count(), 1.0);
    const std::time_t dueSeconds = system_clock::to_time_t(due);
    std::tm local{};
    localtime_r(&dueSeconds, &local);
    EXPECT_EQ(local.tm_hour, 12);
  }
}

// The first start schedules a reminder and the second has no text to pick from. The old reminder
// must still go, so the clearing may not depend on having a text. The single error also shows that
// the first start logged none.
TEST_F(NotificationTest, WithoutReminderTextsEarlierNotificationsStillGoAndNothingIsSent) {
  MakeManager({"one"});
  MakeManager({});
  EXPECT_TRUE(Notify::testing::scheduled().empty());
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 1);
}

TEST_F(NotificationTest, ThePlatformReportWritesTheLogAndTheDebugText) {
  struct Case {
    engine::Device::Platform platform;
    const char* shown;
  };
  for (Case c : {Case{engine::Device::Platform::Android, "True"}, Case{engine::Device::Platform::Desktop, "False"}}) {
    engine::Device::testing::SetPlatform(c.platform);
    // The log is emptied in each round so that the count of two lines below covers this detector
    // alone.
    log().Clear();
    engine::World& world = engine().world();
    world.BeginConstruction();
    engine::GameObject& object = engine::CreateGameObject("PlatformDetector");
    auto& text = engine::CreateGameObject("DebugText", &object.transform()).AddComponent<engine::Text>();
    auto& detector = object.AddComponent<shell::PlatformDetector>();
    // The text is linked before EndConstruction because the report is written as the detector
    // starts, and the checks below run without a frame.
    detector.debugText = &text;
    world.EndConstruction();

    // The object of the first round is persistent and is not destroyed here, so in the second
    // round the instance has to move on to the new detector.
    EXPECT_EQ(shell::PlatformDetector::instance.get(), &detector) << "the latest copy wins";
    EXPECT_TRUE(object.isPersistent());
    // Only the first answer follows the platform set above; the second stays False in both rounds.
    // The debug text ends each line with a carriage return and a line feed, while the log gets the
    // two answers as separate bold lines.
    EXPECT_EQ(text.text(), std::string("#1 ==> [BuiltIn] isRunningOnMobilePlatform: ") + c.shown +
                               "\r\n#2 ==> [JsLib] isRunningOnMobileExternal: False\r\n");
    ASSERT_EQ(log().lines().size(), 2u);
    EXPECT_EQ(log().lines()[0].text, std::string("<b>#1 ==> isRunningOnMobilePlatform: ") + c.shown + "</b>");
    EXPECT_EQ(log().lines()[1].text, "<b>#2 ==> isRunningOnMobileExternal: False</b>");
  }
}

}  // namespace
