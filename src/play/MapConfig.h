#pragma once
// Times the skip-level offer of one level: when the button first slides in, how long it stays
// in and how long it waits before coming back.
#include "platform/scene/Component.h"

class MapConfig : public rh::Component {
 public:
  RH_COMPONENT_TYPE(MapConfig)

  float m_waitFirstTime = 20;       // negative: shown at once
  float m_waitAfterFirstTime = 10;
  float m_visibleTime = -1;         // negative: stays in for good

  void Start() override;

 private:
  rh::Routine Run();
};
