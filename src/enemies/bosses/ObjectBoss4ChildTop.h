#pragma once
// The fourth boss's weak spot: a solid collider on the stun marker of its hanging body. The ball
// that lands on it bounces off and hurts the boss; the weak spot then hides until the next stun.
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

class ObjectBoss4;

class ObjectBoss4ChildTop : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBoss4ChildTop)

  rh::Ref<ObjectBoss4> m_boss;

  void OnCollisionEnter2D(const rh::Collision2D& collision) override;
};
