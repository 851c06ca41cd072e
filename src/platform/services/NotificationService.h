#pragma once
// Local notifications: channels, the status of a notification by id, and sending one with an
// explicit id (which replaces an earlier one with the same id).
#include <cstdint>
#include <string>

#include "platform/device/Clock.h"

namespace rh {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // none 0, low 2, default 3, high 4
};

struct LocalNotification {
  std::string title;
  std::string text;
  LocalDateTime fireTime;            // local wall-clock time of the first delivery
  int64_t repeatIntervalSeconds = 0;  // 0: once
};

enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual NotificationStatus GetStatus(int id) const = 0;
  virtual void Send(const LocalNotification& notification, const std::string& channelId, int id) = 0;
};

// Platforms without local notifications (the desktop).
class NoNotifications final : public NotificationService {
 public:
  void RegisterChannel(const NotificationChannel&) override {}
  NotificationStatus GetStatus(int) const override { return NotificationStatus::Unavailable; }
  void Send(const LocalNotification&, const std::string&, int) override {}
};

}  // namespace rh
