#pragma once
// The fourth boss's body zone: a trigger on its hanging body (and the boss's m_collider, so it
// goes quiet when the boss dies). The ball entering it loses the boss's damage.
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"

class ObjectBoss4;

class ObjectBoss4ChildBody : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBoss4ChildBody)

  rh::Ref<ObjectBoss4> m_boss;

  void OnTriggerEnter2D(rh::Collider2D* other) override;
};
