/*
 * Runs the notification component against a simulated Android service that writes its operations
 * as JSON lines to a file, then checks that file and the service's send count. Start plays one
 * launch of the app: it installs a fresh service over the same file before creating the component,
 * so a second call sees what the first left behind. The platform has to be set before Start, and
 * the clock is fixed so that fire times are predictable.
 */
#include <gtest/gtest.h>

#include "core/GameTest.h"
#include "platform/device/Clock.h"
#include "platform/services/SimulatedAndroidNotifications.h"
#include "platform/services/TempDir.h"
#include "services/NotificationManager.h"

namespace {

class NotificationManagerTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // 2026-05-04 09:30 local time, two hours ahead of UTC
    rh::Clock::Install(std::make_shared<rh::VirtualClock>(rh::DaysFromCivil(2026, 5, 4) * 86400.0 + 7.5 * 3600, 7200));
    Open("Loading");
  }
  void TearDown() override {
    // The clock is process-wide, so the real one is put back for later tests.
    rh::Clock::Install(std::make_shared<rh::SystemClock>());
    GameTest::TearDown();
  }
  // One start of the app: a fresh service over the same file, and a manager.
  rh::SimulatedAndroidNotifications* Start(bool statusAvailable = true) {
    auto s = std::make_unique<rh::SimulatedAndroidNotifications>(path, statusAvailable);
    // Taken before ownership moves into the registry. The tests read it before another Start
    // installs a replacement.
    auto* raw = s.get();
    rh::Services::InstallNotifications(std::move(s));
    rh::GameObject::Create("notifications")->AddComponent<NotificationManager>();
    return raw;
  }

  rh::test::TempDir dir;
  std::string path = dir.File("notifications.jsonl");
};

TEST_F(NotificationManagerTest, AnAndroidStartSchedulesTheDailyReminderAtSixInTheEvening) {
  rh::Device::Info().platform = rh::RuntimePlatform::Android;
  EXPECT_EQ(Start()->sendCount(), 1);
  const auto lines = rh::test::ReadLines(path);
  // The channel is registered before the reminder that uses it. At 09:30 local time 18:00 is still
  // ahead, so the first firing falls on the same day.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            R"({"op":"register_channel","id":"notification-18h","name":"Channel 18h","description":"Generic notifications","importance":3})");
  EXPECT_EQ(lines[1],
            R"({"op":"send","id":1000,"channel":"notification-18h","title":"Time to relax with ROLL HOME now!","text":"Let's play and enjoy","fire_time":"2026-05-04T18:00:00","repeat_seconds":86400})");
}

TEST_F(NotificationManagerTest, ASecondStartWhileScheduledSendsNothing) {
  rh::Device::Info().platform = rh::RuntimePlatform::Android;
  Start();
  EXPECT_EQ(Start()->sendCount(), 0);
  // Two lines means the second start did not register the channel again either.
  EXPECT_EQ(rh::test::ReadLines(path).size(), 2u);
}

TEST_F(NotificationManagerTest, ADeviceWithoutStatusSendsAgainEachStartUnderTheSameId) {
  rh::Device::Info().platform = rh::RuntimePlatform::Android;
  Start(false);
  auto* second = Start(false);
  EXPECT_EQ(second->sendCount(), 1);
  // Both sends used id 1000, so the set still holds one entry.
  EXPECT_EQ(second->scheduledIds(), std::set<int>{1000});
  EXPECT_EQ(rh::test::ReadLines(path).size(), 4u);  // channel and reminder, twice
}

TEST_F(NotificationManagerTest, OtherPlatformsScheduleNothing) {
  for (auto platform : {rh::RuntimePlatform::Desktop, rh::RuntimePlatform::IOS}) {
    rh::Device::Info().platform = platform;
    EXPECT_EQ(Start()->sendCount(), 0);
  }
  // Both platforms write to the same file, so one check after the loop covers the two.
  EXPECT_TRUE(rh::test::ReadLines(path).empty());
}

}  // namespace
