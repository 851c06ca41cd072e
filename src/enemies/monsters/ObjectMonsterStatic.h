#pragma once
// A monster that only hurts: each time the ball comes into its zone it loses m_healthReduce.
// Staying inside costs nothing more.
#include "platform/scene/Component.h"

class ObjectMonsterStatic : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterStatic)
  int m_healthReduce = 20;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
};
