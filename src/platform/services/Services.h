#pragma once
// The outside services of the game, installed process-wide. Never null: until the app installs
// real ones (or a test installs recorders), each is a do-nothing default.
//
//   rh::Services::InstallAnalytics(std::make_unique<rh::JsonlAnalytics>(dir + "/analytics.jsonl"));
//   rh::Services::Analytics().LogEvent("LEVEL_START", "level", 3);
#include <memory>

#include "platform/services/AnalyticsService.h"
#include "platform/services/NotificationService.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/SocialService.h"

namespace rh {

class Services {
 public:
  static AnalyticsService& Analytics();
  static RemoteConfigService& RemoteConfig();
  static NotificationService& Notifications();
  static SocialService& Social();

  // Installing nullptr puts the default back.
  static void InstallAnalytics(std::unique_ptr<AnalyticsService> s);
  static void InstallRemoteConfig(std::unique_ptr<RemoteConfigService> s);
  static void InstallNotifications(std::unique_ptr<NotificationService> s);
  static void InstallSocial(std::unique_ptr<SocialService> s);
  static void ResetToDefaults();
};

}  // namespace rh
