#pragma once
// One of the spikes the third boss carries: a solid collider on a node that follows a spike
// bone. Armed, it takes the boss's m_bulletDamage from the ball it meets and disarms itself, so
// it hits at most once until the boss arms it again; the burst shows only if the ball lives.
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

class ObjectBoss3;

class ObjectBoss3Bullet : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBoss3Bullet)

  rh::Ref<ObjectBoss3> m_boss;

  void ActiveCollider(bool active);
  void OnCollisionEnter2D(const rh::Collision2D& collision) override;
};
