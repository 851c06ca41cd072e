/*
 * Turns a collision on the weak spot into a BossPattern::Strike against the boss held in m_boss.
 */
#include "enemies/bosses/ObjectBoss5Top.h"

#include "enemies/bosses/ObjectBoss5.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectBoss5Top, RH_FIELD_REQUIRED(m_boss));

void ObjectBoss5Top::OnCollisionEnter2D(const rh::Collision2D& collision) {
  BossPattern::Strike(*this, m_boss.get(), collision.gameObject(), collision.rigidbody);
}
