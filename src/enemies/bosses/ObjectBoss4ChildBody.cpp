/*
 * Passes a trigger entry on the body zone to BossPattern::Touch, or drops it once the boss is
 * gone.
 */
#include "enemies/bosses/ObjectBoss4ChildBody.h"

#include "enemies/bosses/ObjectBoss4.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectBoss4ChildBody, RH_FIELD_REQUIRED(m_boss));

void ObjectBoss4ChildBody::OnTriggerEnter2D(rh::Collider2D* other) {
  if (ObjectBoss4* boss = m_boss.get()) BossPattern::Touch(*boss, other);
}
