#pragma once
// A star to collect: the level's goal opens when the last one is taken.
#include "platform/scene/Component.h"

class ObjectStar : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectStar)
  bool m_stop = false;
  void Awake() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
};
