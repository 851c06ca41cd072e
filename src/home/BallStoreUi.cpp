#include "home/BallStoreUi.h"

#include "core/GameConstant.h"
#include "home/HomeRandom.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/TrackEntry.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(BallStoreUi, RH_FIELD(m_skeleton), RH_FIELD(m_animsHome));

rh::SkeletonGraphic* BallStoreUi::View() const {
  if (rh::SkeletonGraphic* s = m_skeleton.get()) return s;
  return GetComponent<rh::SkeletonGraphic>();
}

void BallStoreUi::Start() {
  rh::SkeletonGraphic* view = View();
  if (view && view->animationState()) {
    rh::Ref<BallStoreUi> self(this);
    listener_ = view->animationState()->AddListener({.complete = [self](rh::TrackEntry& entry) {
      if (BallStoreUi* b = self.get()) b->OnComplete(entry.animationName());
    }});
  }
  wait_ = StartCoroutine(IdleWait());
}

void BallStoreUi::OnDestroy() {
  if (rh::SkeletonGraphic* view = View(); view && view->animationState() && listener_)
    view->animationState()->RemoveListener(listener_);
  listener_ = 0;
}

void BallStoreUi::PlayIdle() {
  if (rh::SkeletonGraphic* view = View(); view && view->animationState())
    view->animationState()->SetAnimation(0, GameConstant::PLAYER_ANIMATION_IDLE_IN_HOME, true);
  StopCoroutine(wait_);
  wait_ = StartCoroutine(IdleWait());
}

rh::Routine BallStoreUi::IdleWait() {
  co_await rh::Wait(S_MAX_TIME_IDLE);
  m_count = 0;
  if (m_animsHome.empty()) co_return;
  const std::string& name = m_animsHome[static_cast<size_t>(HomeRandom::Range(0, static_cast<int>(m_animsHome.size())))];
  if (rh::SkeletonGraphic* view = View(); view && view->animationState())
    view->animationState()->SetAnimation(0, name, true);
}

void BallStoreUi::OnComplete(const std::string& animation) {
  if (animation == GameConstant::PLAYER_ANIMATION_IDLE_IN_HOME) return;
  m_count += 1;
  if (m_count >= S_MAX_COUNT_ANIM) PlayIdle();
}
