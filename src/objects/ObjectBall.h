#pragma once
// A captive ball to rescue: calls for help until something reaches it, then breaks free.
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/SurfaceEffector2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"

class ObjectBall : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBall)
  rh::Ref<rh::BoxCollider2D> m_body;
  rh::Ref<rh::BoxCollider2D> m_top;
  rh::Ref<rh::SurfaceEffector2D> m_effector;
  rh::Ref<rh::SkeletonAnimation> m_animation;
  bool m_dead = false;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;

 private:
  void CallForHelp();
  bool calling_ = false;
};
