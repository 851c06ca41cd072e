/*
 * Takes m_healthReduce from the ball on each trigger entry and ignores other colliders.
 */
#include "enemies/monsters/ObjectMonsterStatic.h"

#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"

RH_REGISTER_COMPONENT(ObjectMonsterStatic, RH_FIELD(m_healthReduce));

void ObjectMonsterStatic::OnTriggerEnter2D(rh::Collider2D* other) {
  if (IsBall(other)) HurtBall(m_healthReduce);
}
