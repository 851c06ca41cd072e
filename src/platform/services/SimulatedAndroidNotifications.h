#pragma once
// A stand-in for the Android notification service. Every channel registration and every
// notification sent is appended to a JSON-lines file (the data folder's notifications.jsonl);
// at start the file is read back, so ids scheduled by an earlier run stay scheduled.
//
//   {"op":"register_channel","id":"notification-18h","name":"Channel 18h",...}
//   {"op":"send","id":1000,"channel":"notification-18h","title":...,"fire_time":"2026-05-04T18:00:00",...}
#include <set>
#include <string>

#include "platform/services/JsonlFile.h"
#include "platform/services/NotificationService.h"

namespace rh {

class SimulatedAndroidNotifications final : public NotificationService {
 public:
  // statusAvailable false simulates a device that cannot report notification status.
  explicit SimulatedAndroidNotifications(std::string path, bool statusAvailable = true);

  void RegisterChannel(const NotificationChannel& channel) override;
  NotificationStatus GetStatus(int id) const override;
  void Send(const LocalNotification& notification, const std::string& channelId, int id) override;

  const std::set<int>& scheduledIds() const { return scheduled_; }
  int sendCount() const { return sendCount_; }  // sends in this run

 private:
  void ReadBack(const std::string& path);

  bool statusAvailable_;
  std::set<int> scheduled_;
  std::set<std::string> channels_;
  int sendCount_ = 0;
  JsonlFile file_;
};

// "2026-05-04T18:00:00"
std::string FormatLocalDateTime(const LocalDateTime& t);

}  // namespace rh
