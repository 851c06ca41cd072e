/*
 * Checks the notification simulator through the JSON-lines log it writes and the status it gives
 * for each id. Registering a channel and sending a notification each append a line. A new instance
 * on the same path reads the log back, and that is how scheduled ids survive a restart.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "platform/services/SimulatedAndroidNotifications.h"

using namespace rh;
using rh::test::ReadLines;
using rh::test::TempDir;

namespace {

LocalNotification Reminder() {
  LocalNotification n;
  n.title = "Time to relax";
  n.text = "Let's play";
  // The written fire_time stops at whole seconds, so the final 124 does not appear in the expected
  // line.
  n.fireTime = {2026, 5, 4, 18, 0, 0, 124};
  // 24 × 3600 seconds, so the reminder repeats daily.
  n.repeatIntervalSeconds = 86400;
  return n;
}

TEST(SimulatedAndroidNotifications, WritesChannelsAndSendsAsJsonLines) {
  TempDir dir;
  const std::string path = dir.File("notifications.jsonl");
  SimulatedAndroidNotifications n(path);
  EXPECT_EQ(n.GetStatus(1000), NotificationStatus::Unknown);
  n.RegisterChannel({"notification-18h", "Channel 18h", "Generic notifications", 3});
  n.Send(Reminder(), "notification-18h", 1000);
  EXPECT_EQ(n.GetStatus(1000), NotificationStatus::Scheduled);
  EXPECT_EQ(n.GetStatus(1001), NotificationStatus::Unknown);

  const auto lines = ReadLines(path);
  // Has to be an ASSERT: with fewer lines the indexing below would run past the end of the vector.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            R"({"op":"register_channel","id":"notification-18h","name":"Channel 18h","description":"Generic notifications","importance":3})");
  EXPECT_EQ(lines[1],
            R"({"op":"send","id":1000,"channel":"notification-18h","title":"Time to relax","text":"Let's play","fire_time":"2026-05-04T18:00:00","repeat_seconds":86400})");
}

TEST(SimulatedAndroidNotifications, RemembersScheduledIdsAcrossStartsAndSkipsATornLine) {
  TempDir dir;
  const std::string path = dir.File("notifications.jsonl");
  {
    SimulatedAndroidNotifications first(path);
    first.RegisterChannel({"c", "C", "", 3});
    first.Send(Reminder(), "c", 1000);
  }
  std::ofstream(path, std::ios::app) << R"({"op":"send","id":7)";  // killed mid-write
  testing::internal::CaptureStderr();
  SimulatedAndroidNotifications second(path);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(second.GetStatus(1000), NotificationStatus::Scheduled);
  EXPECT_EQ(second.GetStatus(7), NotificationStatus::Unknown);
  EXPECT_NE(err.find("notifications.jsonl:3"), std::string::npos) << err;
  // Ids restored from the log count as scheduled, but not as sends made by this instance.
  EXPECT_EQ(second.sendCount(), 0);
}

TEST(SimulatedAndroidNotifications, ADeviceWithoutStatusReportsUnavailableEvenAfterASend) {
  TempDir dir;
  SimulatedAndroidNotifications n(dir.File("notifications.jsonl"), /*statusAvailable=*/false);
  n.RegisterChannel({"c", "C", "", 3});
  n.Send(Reminder(), "c", 1000);
  // Unavailable is kept apart from Unknown, which is the answer for an id that was never sent.
  EXPECT_EQ(n.GetStatus(1000), NotificationStatus::Unavailable);
}

}  // namespace
