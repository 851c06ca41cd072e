/*
 * Outlives scene switches and, on creation, asks the Android notification service about one fixed
 * id. A reminder already scheduled or delivered is left alone. Otherwise the channel is registered
 * first, and the reminder is then sent on it under that id.
 */
#include "services/NotificationManager.h"

#include <string>

#include "core/GameConstant.h"
#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/services/Services.h"

// Registered for scene content; it has no authored fields.
[[maybe_unused]] static const bool kRegistered = rh::ComponentRegistry::Register<NotificationManager>(NotificationManager::kTypeName, {});

void NotificationManager::Awake() {
  rh::DontDestroyOnLoad(gameObject());
  ScheduleLocal();
}

void NotificationManager::ScheduleLocal() {
  if (!rh::Device::IsAndroid()) return;
  rh::NotificationService& notifications = rh::Services::Notifications();
  const rh::NotificationStatus status = notifications.GetStatus(ID_18H);
  // Delivered counts as present too: the reminder repeats every 86400 s, so one already shown has
  // later firings to come.
  if (status == rh::NotificationStatus::Scheduled || status == rh::NotificationStatus::Delivered) return;
  // Unavailable or unknown: register and send again; the same id replaces the earlier one.
  notifications.RegisterChannel(Channel());
  notifications.Send(Reminder(), CHANNEL_18H, ID_18H);
}

rh::NotificationChannel NotificationManager::Channel() {
  rh::NotificationChannel c;
  c.id = CHANNEL_18H;
  c.name = "Channel 18h";
  c.description = "Generic notifications";
  c.importance = 3;  // the platform's default importance
  return c;
}

rh::LocalNotification NotificationManager::Reminder() {
  rh::LocalNotification n;
  n.title = std::string("Time to relax with ") + GameConstant::GAME_SHORT_TITLE + " now!";
  n.text = "Let's play and enjoy";
  n.fireTime = rh::Clock::NowLocal();
  // Only the time of day is replaced, the date stays today's: a start at 09:20:45 gives 18:00:00
  // on the same day.
  n.fireTime.hour = 18;
  n.fireTime.minute = 0;
  n.fireTime.second = 0;
  n.repeatIntervalSeconds = 24 * 60 * 60;
  return n;
}
