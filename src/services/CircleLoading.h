#pragma once
// The loading veil: covers the screen while an advert is being prepared (the hub's
// activeLoadingEvent). A veil left up for 30 s hides itself and tells the advert facade to
// give up, so an advert that never reports back cannot lock the screen.
#include "platform/event/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

class CircleLoading : public rh::Component {
 public:
  RH_COMPONENT_TYPE(CircleLoading)

  static constexpr float kTimeoutSeconds = 30;

  rh::Ref<rh::GameObject> m_fader;  // the veil itself
  rh::Ref<rh::Transform> m_circle;  // turns while the veil is up (optional)
  float m_turnSpeed = 360;          // degrees per second, real time

  void Awake() override;
  void OnDestroy() override;
  void OnActive(bool active);
  void Update() override;

 private:
  rh::Routine TimeOut();
  rh::RoutineHandle m_timeout;
  rh::Subscriptions subs_;
};
