#pragma once
// Landing dust: plays its animation once and goes away.
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"

class EffectJump : public rh::Component {
 public:
  RH_COMPONENT_TYPE(EffectJump)

  rh::Ref<rh::SkeletonAnimation> m_animation;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Listen();
  uint64_t listener_ = 0;
};
