/*
 * Destroys its own object when the skeleton animation completes. Awake and Start both try to
 * register the listener, because the animation state may not exist at the first try, and listener_
 * makes a successful registration happen once.
 */
#include "play/EffectJump.h"

#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(EffectJump, RH_FIELD(m_animation));

void EffectJump::Awake() { Listen(); }
void EffectJump::Start() { Listen(); }

void EffectJump::Listen() {
  rh::SkeletonAnimation* anim = m_animation.get();
  if (listener_ || !anim || !anim->animationState()) return;
  rh::Ref<EffectJump> self(this);
  listener_ = anim->animationState()->AddListener({.complete = [self](rh::TrackEntry&) {
    if (EffectJump* e = self.get()) rh::Destroy(e->gameObject());
  }});
}

void EffectJump::OnDestroy() {
  if (rh::SkeletonAnimation* anim = m_animation.get(); anim && anim->animationState() && listener_)
    anim->animationState()->RemoveListener(listener_);
}
