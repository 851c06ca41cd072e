#pragma once
// A door key. The ball picks it up: it hides, its effect plays where it was, and once the
// effect is over the key is held (GameController::PickupKey). When a gate of its trigger key
// calls for it, it leaves the HUD's key icon, flies to the gate and opens it
// (GameController::DoTrigger on arrival).
//
// Only a held key answers a gate's call, and only one key answers each call, so a key of the
// same name still lying in the level, or a second one held, is kept for another gate.
#include <string>

#include "platform/event/Subscriptions.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class ObjectKey : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectKey)

  std::string m_key;
  rh::Ref<rh::GameObject> m_effect;  // the pickup effect, a skeletal animation played once
  bool m_stop = false;               // picked up
  bool m_held = false;               // its pickup effect has finished: the key is held
  bool m_active = false;             // sent to its gate

  void Awake() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
  void OnKeyActive(std::string key, rh::Vec2 position);

 private:
  void Held();
  void FlyTo(rh::Vec2 position);
  rh::Subscriptions m_subs;
  // The gate call (GameController::keyActiveCall) a key has answered last.
  static inline unsigned s_answered = 0;
};
