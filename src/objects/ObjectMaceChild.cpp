/*
 * Hurts the ball on each entry by the current m_healthReduce of m_parent, which must be set.
 */
#include "objects/ObjectMaceChild.h"

#include "objects/ObjectMace.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"

RH_REGISTER_COMPONENT(ObjectMaceChild, RH_FIELD_REQUIRED(m_parent));

void ObjectMaceChild::OnTriggerEnter2D(rh::Collider2D* other) {
  if (IsBall(other)) HurtBall(m_parent->m_healthReduce);
}
