#pragma once
// A pressure plate: the first body to come onto it (the ball, a box or a walking monster)
// presses it down and sends (its key, true); it comes back up and sends (its key, false) only
// when the last of them has left.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

class ObjectSwitchPress : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectSwitchPress)

  std::string m_key;
  rh::Ref<rh::Transform> m_button;  // the plate; its authored local y is the raised one
  bool m_on = false;
  std::vector<rh::Ref<rh::Collider2D>> m_colliders;  // what stands on it now
  float m_posY = 0;

  void Awake() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
  void OnTriggerExit2D(rh::Collider2D* other) override;

 private:
  static bool Presses(const rh::Collider2D* other);
};
