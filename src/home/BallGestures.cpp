/*
 * Runs a cycle driven by a timer and by finished animations. PlayIdle loops the idle animation and
 * starts the wait, the wait puts on a random gesture, and the gesture's completions lead back to
 * PlayIdle. That last step needs Listen to have been called; without it a gesture loops on.
 */
#include "home/BallGestures.h"

#include "core/GameConstant.h"
#include "home/HomeRandom.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/TrackEntry.h"

rh::SkeletonGraphic* BallGestures::View() const {
  if (rh::SkeletonGraphic* s = m_skeleton.get()) return s;
  return GetComponent<rh::SkeletonGraphic>();
}

void BallGestures::Listen() {
  rh::SkeletonGraphic* view = View();
  if (!view || !view->animationState()) return;
  // The callback holds a Ref and not this, so a completion arriving after the component is gone
  // does nothing.
  rh::Ref<BallGestures> self(this);
  listener_ = view->animationState()->AddListener({.complete = [self](rh::TrackEntry& entry) {
    if (BallGestures* b = self.get()) b->OnComplete(entry.animationName());
  }});
}

void BallGestures::StopListening() {
  if (rh::SkeletonGraphic* view = View(); view && view->animationState() && listener_)
    view->animationState()->RemoveListener(listener_);
  listener_ = 0;
}

void BallGestures::OnDestroy() { StopListening(); }

void BallGestures::PlayIdle() {
  if (rh::SkeletonGraphic* view = View(); view && view->animationState())
    view->animationState()->SetAnimation(0, GameConstant::PLAYER_ANIMATION_IDLE_IN_HOME, true);
  WaitThenGesture();
}

void BallGestures::WaitThenGesture() {
  // Stopping the earlier wait keeps a single timer running.
  StopCoroutine(wait_);
  wait_ = StartCoroutine(IdleWait());
}

rh::Routine BallGestures::IdleWait() {
  co_await rh::Wait(S_MAX_TIME_IDLE);
  m_count = 0;
  if (m_animsHome.empty()) co_return;
  const std::string& name = m_animsHome[static_cast<size_t>(HomeRandom::Range(0, static_cast<int>(m_animsHome.size())))];
  if (rh::SkeletonGraphic* view = View(); view && view->animationState())
    view->animationState()->SetAnimation(0, name, true);
}

bool BallGestures::Ignores(const std::string& animation) const {
  return animation == GameConstant::PLAYER_ANIMATION_IDLE_IN_HOME;
}

void BallGestures::OnComplete(const std::string& animation) {
  if (Ignores(animation)) return;
  // The gesture loops by itself; its second completion brings the count to 2 and ends it.
  m_count += 1;
  if (m_count >= S_MAX_COUNT_ANIM) PlayIdle();
}
