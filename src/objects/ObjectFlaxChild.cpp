/*
 * Looks up the ObjectFlax on its parent when created and charges its damage to the ball on each
 * entry; without one, entries do nothing.
 */
#include "objects/ObjectFlaxChild.h"

#include "objects/ObjectFlax.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"

RH_REGISTER_COMPONENT(ObjectFlaxChild);

void ObjectFlaxChild::Awake() {
  rh::Transform* parent = transform()->parent();
  m_flax = rh::Ref<ObjectFlax>(parent ? parent->GetComponent<ObjectFlax>() : nullptr);
}

void ObjectFlaxChild::OnTriggerEnter2D(rh::Collider2D* other) {
  ObjectFlax* flax = m_flax.get();
  if (flax && IsBall(other)) HurtBall(flax->m_healthReduce);
}
