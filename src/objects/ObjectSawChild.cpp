/*
 * Hurts the ball on each entry by the current m_healthReduce of m_object, which must be set.
 */
#include "objects/ObjectSawChild.h"

#include "objects/ObjectSaw.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"

RH_REGISTER_COMPONENT(ObjectSawChild, RH_FIELD_REQUIRED(m_object));

void ObjectSawChild::OnTriggerEnter2D(rh::Collider2D* other) {
  if (IsBall(other)) HurtBall(m_object->m_healthReduce);
}
