/*
 * Waits for an animation track to complete, then raises onComplete and destroys its own object.
 * Both Awake and Start try to attach the listener, and a nonzero listener_ turns the second try
 * into a no-op.
 */
#include "play/EffectDead.h"

#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(EffectDead, RH_FIELD_REQUIRED(m_animation));

void EffectDead::Awake() { Listen(); }
void EffectDead::Start() { Listen(); }

// The animation may wake after this component (it sets itself up in its own Awake).
void EffectDead::Listen() {
  rh::AnimationState* state = m_animation->animationState();
  if (listener_ || !state) return;
  rh::Ref<EffectDead> self(this);
  listener_ = state->AddListener({.complete = [self](rh::TrackEntry&) {
    if (EffectDead* e = self.get()) e->OnAnimationComplete();
  }});
}

void EffectDead::OnAnimationComplete() {
  // Raised before Destroy, so handlers run while this object still exists.
  onComplete.Raise();
  rh::Destroy(gameObject());
}

void EffectDead::OnDestroy() {
  if (rh::SkeletonAnimation* anim = m_animation.get(); anim && anim->animationState() && listener_)
    anim->animationState()->RemoveListener(listener_);
}
