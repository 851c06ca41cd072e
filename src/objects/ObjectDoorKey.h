#pragma once
// A gate that a door key opens. While the ball is in its sensor and a key of its name is held,
// it calls that key (once); the key flies in from the HUD and its trigger message opens the
// gate: the halves slide apart and stop blocking. Any message with its key opens it, whatever
// the state, and only once.
#include <string>

#include "platform/event/Subscriptions.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Component.h"

class ObjectDoorKey : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectDoorKey)

  std::string m_key;
  rh::Ref<rh::Transform> m_top;
  rh::Ref<rh::Transform> m_bot;
  rh::Ref<rh::BoxCollider2D> m_topCollider;
  rh::Ref<rh::BoxCollider2D> m_botCollider;
  bool m_stop = false;     // opened
  bool m_trigger = false;  // its key has been called
  rh::Ref<rh::BoxCollider2D> m_collider;  // its own sensor

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerStay2D(rh::Collider2D* other) override;
  void OnTrigger(std::string key, bool state);

 private:
  rh::Subscriptions m_subs;
  rh::Ref<rh::GameObject> m_sound;
};
