#pragma once
// A ball preview in the skin store: the same idle and gesture cycle as the home ball, except
// that it starts with its authored animation (counted like a gesture) instead of idling.
#include <string>
#include <vector>

#include "platform/anim/AnimationListener.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/time/Routine.h"
#include "platform/ui/SkeletonGraphic.h"

class BallStoreUi : public rh::Component {
 public:
  RH_COMPONENT_TYPE(BallStoreUi)

  static constexpr int S_MAX_COUNT_ANIM = 2;
  static constexpr float S_MAX_TIME_IDLE = 5.0f;

  rh::Ref<rh::SkeletonGraphic> m_skeleton;  // empty: the one on this object
  std::vector<std::string> m_animsHome = {"3_laugh", "3_laugh", "9_like"};
  int m_count = 0;

  void Start() override;
  void OnDestroy() override;

 private:
  rh::SkeletonGraphic* View() const;
  void PlayIdle();
  void OnComplete(const std::string& animation);
  rh::Routine IdleWait();
  rh::RoutineHandle wait_;
  rh::ListenerToken listener_ = 0;
};
