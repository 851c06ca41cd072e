#pragma once
// The third boss's weak spot: a trigger zone on its stun marker. The ball that enters it is
// pushed up and hurts the boss; the weak spot then hides until the next stun.
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"

class ObjectBoss3;

class ObjectBoss3Child : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBoss3Child)

  rh::Ref<ObjectBoss3> m_boss;

  void OnTriggerEnter2D(rh::Collider2D* other) override;
};
