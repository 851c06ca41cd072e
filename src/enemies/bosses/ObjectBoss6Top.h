#pragma once
// The sixth boss's weak spot: a solid collider on its stun marker. The ball that lands on it
// bounces off and hurts the boss; the weak spot then hides until the next stun.
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

class ObjectBoss6;

class ObjectBoss6Top : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBoss6Top)

  rh::Ref<ObjectBoss6> m_boss;

  void OnCollisionEnter2D(const rh::Collision2D& collision) override;
};
