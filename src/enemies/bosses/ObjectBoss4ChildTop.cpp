/*
 * Hands a collision on the weak spot to BossPattern::Strike, along with the boss pointer, which
 * can be null.
 */
#include "enemies/bosses/ObjectBoss4ChildTop.h"

#include "enemies/bosses/ObjectBoss4.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectBoss4ChildTop, RH_FIELD_REQUIRED(m_boss));

void ObjectBoss4ChildTop::OnCollisionEnter2D(const rh::Collision2D& collision) {
  BossPattern::Strike(*this, m_boss.get(), collision.gameObject(), collision.rigidbody);
}
