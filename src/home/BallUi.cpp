/*
 * Runs the shared cycle until SetAnimation imposes an animation, which ends both the timer and the
 * counting.
 */
#include "home/BallUi.h"

#include "platform/anim/AnimationState.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(BallUi, RH_FIELD(m_skeleton), RH_FIELD(m_animsHome));

void BallUi::Start() {
  if (m_customAnim) return;
  rh::SkeletonGraphic* view = View();
  if (!view || !view->animationState()) return;
  Listen();
  PlayIdle();
}

bool BallUi::Ignores(const std::string& animation) const { return m_customAnim || BallGestures::Ignores(animation); }

void BallUi::SetAnimation(const std::string& name) {
  // Set before the view checks, so a call made ahead of Start also keeps Start from idling.
  m_customAnim = true;
  StopWaiting();
  rh::SkeletonGraphic* view = View();
  if (!view || !view->animationState()) return;
  StopListening();
  view->animationState()->SetAnimation(0, name, true);
}
