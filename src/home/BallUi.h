#pragma once
// The home ball's moods: it idles, and every five seconds plays one of its home gestures
// twice before idling again. After a level the home screen imposes one animation for the
// rest of the visit (laughing after a win, sad after a loss).
#include <string>
#include <vector>

#include "platform/anim/AnimationListener.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/time/Routine.h"
#include "platform/ui/SkeletonGraphic.h"

class BallUi : public rh::Component {
 public:
  RH_COMPONENT_TYPE(BallUi)

  static constexpr int S_MAX_COUNT_ANIM = 2;      // plays of a gesture before idling
  static constexpr float S_MAX_TIME_IDLE = 5.0f;  // seconds of idling before a gesture

  rh::Ref<rh::SkeletonGraphic> m_skeleton;  // the ball's view; empty: the one on this object
  std::vector<std::string> m_animsHome = {"3_laugh", "taytrai", "tayphai", "3_laugh", "9_like", "7_getads1", "8_getads2"};
  int m_count = 0;
  bool m_customAnim = false;

  // Plays `name` looping for good: the idle and gesture cycle stops.
  void SetAnimation(const std::string& name);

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
