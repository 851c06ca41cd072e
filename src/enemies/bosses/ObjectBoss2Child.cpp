/*
 * Passes each collision the weak spot begins to BossPattern::Strike, with the second boss as the
 * one struck.
 */
#include "enemies/bosses/ObjectBoss2Child.h"

#include "enemies/bosses/ObjectBoss2.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectBoss2Child, RH_FIELD_REQUIRED(m_boss));

void ObjectBoss2Child::OnCollisionEnter2D(const rh::Collision2D& collision) {
  BossPattern::Strike(*this, m_boss.get(), collision.gameObject(), collision.rigidbody);
}
