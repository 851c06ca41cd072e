#pragma once
// A spring: the ball that comes into it is thrown along the spring's up direction (its
// authored rotation), whatever speed it fell at. Every spring of a level shares one flag,
// "the ball is in some spring", so two springs that overlap cannot throw it twice; leaving
// any of them clears it on all.
#include "platform/event/Event.h"
#include "platform/event/Subscriptions.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"

class ObjectSprings : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectSprings)

  static inline rh::Event<bool> m_triggerEvent;

  float m_force = 4500;  // a one-step force along up
  rh::Ref<rh::SkeletonAnimation> m_animator;
  bool m_collid = false;

  void Awake() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
  void OnTriggerExit2D(rh::Collider2D* other) override;

  void OnTrigger(bool inSpring) { m_collid = inSpring; }

 private:
  rh::Subscriptions subs_;
};
