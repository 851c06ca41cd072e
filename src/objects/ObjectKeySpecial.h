#pragma once
// A treasure key (for the chests of the home screen, not a door key).
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class ObjectKeySpecial : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectKeySpecial)
  bool m_stop = false;
  rh::Vec3 m_baseScale{1, 1, 1};
  void Awake() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
};
