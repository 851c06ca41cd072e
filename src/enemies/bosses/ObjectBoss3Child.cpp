/*
 * Hands whatever enters the weak spot's trigger to BossPattern::Strike, along with the body
 * attached to that collider.
 */
#include "enemies/bosses/ObjectBoss3Child.h"

#include "enemies/bosses/ObjectBoss3.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectBoss3Child, RH_FIELD_REQUIRED(m_boss));

void ObjectBoss3Child::OnTriggerEnter2D(rh::Collider2D* other) {
  if (!other || !other->IsAlive()) return;
  BossPattern::Strike(*this, m_boss.get(), other->gameObject(), other->attachedRigidbody());
}
