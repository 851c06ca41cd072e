/*
 * Sends a collision on the weak spot to BossPattern::Strike with the boss and the body that hit.
 */
#include "enemies/bosses/ObjectBoss6Top.h"

#include "enemies/bosses/ObjectBoss6.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectBoss6Top, RH_FIELD_REQUIRED(m_boss));

void ObjectBoss6Top::OnCollisionEnter2D(const rh::Collision2D& collision) {
  BossPattern::Strike(*this, m_boss.get(), collision.gameObject(), collision.rigidbody);
}
