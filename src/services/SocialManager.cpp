#include "services/SocialManager.h"

#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/services/Services.h"

// Registered for scene content; it has no authored fields.
[[maybe_unused]] static const bool kRegistered = rh::ComponentRegistry::Register<SocialManager>(SocialManager::kTypeName, {});

void SocialManager::Awake() {
  rh::DontDestroyOnLoad(gameObject());
  ActivateApp();
}

void SocialManager::OnApplicationPause(bool paused) {
  if (!paused) ActivateApp();  // a resume counts as a start; a pause does not
}

void SocialManager::ActivateApp() {
  rh::SocialService& social = rh::Services::Social();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  // The service is looked up again on completion: it outlives any one manager.
  social.Init([] { rh::Services::Social().ActivateApp(); });
}

void SocialManager::TrackingCompleteLevel(int level) {
  rh::Services::Social().LogAppEvent("COMPLETE_LEVEL_" + std::to_string(level));
}
