/*
 * Destroys its own object when an animation track completes. Awake and Start both try to attach,
 * as the animation state may not exist at Awake, and a nonzero listener_ prevents a second
 * listener.
 */
#include "play/EffectJump.h"

#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(EffectJump, RH_FIELD_REQUIRED(m_animation));

void EffectJump::Awake() { Listen(); }
void EffectJump::Start() { Listen(); }

void EffectJump::Listen() {
  rh::AnimationState* state = m_animation->animationState();
  if (listener_ || !state) return;
  rh::Ref<EffectJump> self(this);
  listener_ = state->AddListener({.complete = [self](rh::TrackEntry&) {
    if (EffectJump* e = self.get()) rh::Destroy(e->gameObject());
  }});
}

void EffectJump::OnDestroy() {
  if (rh::SkeletonAnimation* anim = m_animation.get(); anim && anim->animationState() && listener_)
    anim->animationState()->RemoveListener(listener_);
}
