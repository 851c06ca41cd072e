/*
 * Handles the death of a path flier, whose flight comes from MonsterFlier. Dead, called by the
 * stomp zone, stops the flight and plays "dead"; its completion calls OnDead, which brings in the
 * effect.
 */
#include "enemies/monsters/ObjectMonsterFly1.h"

#include "enemies/monsters/MonsterKit.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectMonsterFly1, RH_FIELD(m_path), RH_FIELD(m_moveTime), RH_FIELD(m_healthReduce),
                      RH_FIELD_REQUIRED(m_body), RH_FIELD_REQUIRED(m_animation), RH_FIELD_REQUIRED(m_effectDead));

void ObjectMonsterFly1::Dead() {
  if (m_dead) return;
  // Set first, so a second stomp during the animation cannot add another listener.
  m_dead = true;
  StopFlight();
  SilenceMonster(*this, m_body.get());
  rh::Ref<ObjectMonsterFly1> self(this);
  if (auto entry = PlayAnimation(m_animation, "dead", false))
    entry->AddListener({.complete = [self](rh::TrackEntry& e) {
      if (ObjectMonsterFly1* bat = self.get()) bat->OnDead(e);
    }});
}

void ObjectMonsterFly1::OnDead(rh::TrackEntry&) { ReplaceWithEffect(*this, m_effectDead); }
