#pragma once
// Keeps a daily reminder at 18:00 scheduled on Android. Lives for the whole run; on other
// platforms it does nothing.
#include "platform/scene/Component.h"
#include "platform/services/NotificationService.h"

class NotificationManager : public rh::Component {
 public:
  RH_COMPONENT_TYPE(NotificationManager)

  static constexpr const char* CHANNEL_18H = "notification-18h";
  static constexpr int ID_18H = 1000;

  void Awake() override;
  // On Android, schedules the reminder unless it is already scheduled or delivered.
  void ScheduleLocal();

  static rh::NotificationChannel Channel();
  // Fires first today at 18:00 local time (already past when started later in the day; the
  // daily repeat takes over from there).
  static rh::LocalNotification Reminder();
};
