#pragma once
// The ball popping: plays its animation once, then tells whoever listens and goes away.
#include "platform/event/Event.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"

class EffectDead : public rh::Component {
 public:
  RH_COMPONENT_TYPE(EffectDead)

  rh::Event<> onComplete;
  rh::Ref<rh::SkeletonAnimation> m_animation;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnAnimationComplete();
  void Listen();
  uint64_t listener_ = 0;
};
