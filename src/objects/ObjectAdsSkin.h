#pragma once
// A skin to try in a level, for a rewarded advert.
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"

class ObjectAdsSkin : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectAdsSkin)
  // Skin_1 = 1 … Skin_28 = 28: the skin number offered.
  enum class Type : int {};
  Type m_skin = Type{1};
  rh::Ref<rh::SkeletonAnimation> m_animation;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
  int skin() const { return static_cast<int>(m_skin); }

 private:
  bool dressed_ = false;
};
