#pragma once
// Starts the social SDK, reports each start and resume of the app to it, and reports the
// completion of the first levels as app events. Lives for the whole run.
#include "platform/scene/Component.h"

class SocialManager : public rh::Component {
 public:
  RH_COMPONENT_TYPE(SocialManager)

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // The app event "COMPLETE_LEVEL_" + level.
  static void TrackingCompleteLevel(int level);

 private:
  static void ActivateApp();
};
