#pragma once
// The first scene: hands the store catalogue to the hub (which loads the profile), shows a
// loading bar while the asset manager decrypts the bundles, then opens the home scene (or,
// for a brand-new player when the remote setting asks for it, the first level).
#include <string>

#include "platform/event/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Slider.h"

class LoadingScene : public rh::Component {
 public:
  RH_COMPONENT_TYPE(LoadingScene)

  rh::Ref<rh::Slider> m_process;
  // The store catalogue: a text resource shipped with the loading scene.
  std::string m_storeConfig = "loading/store-config.json";

  void Start() override;
  void OnDestroy() override;

  void OnUpdate(float progress) {}
  void OnLoadResourceComplete();

 private:
  rh::TweenHandle bar_;
  rh::Subscriptions subs_;
};
