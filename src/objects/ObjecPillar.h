#pragma once
// A damaging pillar: hurts the ball each time it comes into its area.
#include "platform/scene/Component.h"

class ObjecPillar : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjecPillar)
  int m_healthReduce = 20;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
};
