/*
 * Hands each collision the weak spot begins to BossPattern::Strike, together with the boss it
 * belongs to.
 */
#include "enemies/bosses/ObjectBoss1Child.h"

#include "enemies/bosses/ObjectBoss1.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectBoss1Child, RH_FIELD_REQUIRED(m_boss));

void ObjectBoss1Child::OnCollisionEnter2D(const rh::Collision2D& collision) {
  BossPattern::Strike(*this, m_boss.get(), collision.gameObject(), collision.rigidbody);
}
