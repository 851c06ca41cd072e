/*
 * Holds one replaceable instance for each of four service interfaces. The accessors and the
 * installers meet in Slot, which creates the default on first use, and Install swaps the content.
 */
#include "platform/services/Services.h"

namespace rh {

namespace {

// Each pair of template arguments has its own static, so an accessor and its installer must name
// the same Default or they would reach different slots.
template <class Interface, class Default>
std::unique_ptr<Interface>& Slot() {
  static std::unique_ptr<Interface> s = std::make_unique<Default>();
  return s;
}

template <class Interface, class Default>
void Install(std::unique_ptr<Interface> s) {
  // The assignment destroys the previous service, so references obtained earlier from an accessor
  // become invalid.
  Slot<Interface, Default>() = s ? std::move(s) : std::make_unique<Default>();
}

}  // namespace

AnalyticsService& Services::Analytics() { return *Slot<AnalyticsService, NullAnalytics>(); }
RemoteConfigService& Services::RemoteConfig() { return *Slot<RemoteConfigService, DefaultRemoteConfig>(); }
NotificationService& Services::Notifications() { return *Slot<NotificationService, NoNotifications>(); }
SocialService& Services::Social() { return *Slot<SocialService, NullSocial>(); }

void Services::InstallAnalytics(std::unique_ptr<AnalyticsService> s) {
  Install<AnalyticsService, NullAnalytics>(std::move(s));
}
void Services::InstallRemoteConfig(std::unique_ptr<RemoteConfigService> s) {
  Install<RemoteConfigService, DefaultRemoteConfig>(std::move(s));
}
void Services::InstallNotifications(std::unique_ptr<NotificationService> s) {
  Install<NotificationService, NoNotifications>(std::move(s));
}
void Services::InstallSocial(std::unique_ptr<SocialService> s) { Install<SocialService, NullSocial>(std::move(s)); }

void Services::ResetToDefaults() {
  InstallAnalytics(nullptr);
  InstallRemoteConfig(nullptr);
  InstallNotifications(nullptr);
  InstallSocial(nullptr);
}

}  // namespace rh
