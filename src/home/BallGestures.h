#pragma once
// What the home ball and the store's ball previews share: idling, and every five seconds one
// of their gestures played twice before idling again. The views differ in how they begin.
#include <string>
#include <vector>

#include "platform/anim/AnimationListener.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "platform/ui/SkeletonGraphic.h"

class BallGestures : public rh::Component {
 public:
  static constexpr int S_MAX_COUNT_ANIM = 2;      // plays of a gesture before idling
  static constexpr float S_MAX_TIME_IDLE = 5.0f;  // seconds of idling before a gesture

  rh::Ref<rh::SkeletonGraphic> m_skeleton;  // the ball's view; empty: the one on this object
  std::vector<std::string> m_animsHome;     // the gestures to pick from
  int m_count = 0;

  void OnDestroy() override;

 protected:
  explicit BallGestures(std::vector<std::string> gestures) : m_animsHome(std::move(gestures)) {}
  rh::SkeletonGraphic* View() const;
  // Counts the view's finished animations from now on.
  void Listen();
  void StopListening();
  void PlayIdle();
  // Waits out the idle time, then starts a gesture.
  void WaitThenGesture();
  void StopWaiting() { StopCoroutine(wait_); }
  // A finished animation this view does not count.
  virtual bool Ignores(const std::string& animation) const;

 private:
  void OnComplete(const std::string& animation);
  rh::Routine IdleWait();
  rh::RoutineHandle wait_;
  rh::ListenerToken listener_ = 0;
};
