/*
 * Hurts the ball on entry alone, so staying inside costs nothing more here.
 */
#include "objects/ObjecPillar.h"

#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"

RH_REGISTER_COMPONENT(ObjecPillar, RH_FIELD(m_healthReduce));

void ObjecPillar::OnTriggerEnter2D(rh::Collider2D* other) {
  if (IsBall(other)) HurtBall(m_healthReduce);
}
