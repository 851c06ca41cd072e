#pragma once
// The revive offer after the ball died with no heart left: counts down from 10 and offers a
// revive for a rewarded advert; running out (or closing) loses the level.
#include "platform/scene/Component.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"

class PanelRivive : public rh::Component {
 public:
  RH_COMPONENT_TYPE(PanelRivive)
  rh::Ref<rh::SkeletonGraphic> m_ball;
  rh::Ref<rh::Text> m_textTime;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetTime(int time);
  void RiviveOnclick();
  void CloseOnclick();

 private:
  void DressBall();
  rh::Routine Countdown(int time);
  rh::RoutineHandle countdown_;
};
