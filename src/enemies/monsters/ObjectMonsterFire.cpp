/*
 * Runs a shooter that stands still. Start begins the shooting schedule, and Shoot launches a copy
 * of the bullet. A stomp through ObjectMonsterFireTop calls Dead, which silences the shooter and
 * leaves OnDead to bring in the effect when the animation completes.
 */
#include "enemies/monsters/ObjectMonsterFire.h"

#include "enemies/monsters/MonsterKit.h"
#include "enemies/monsters/ObjectMonsterFireBullet.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "play/BallRules.h"

RH_REGISTER_COMPONENT(ObjectMonsterFire, RH_FIELD(m_healthReducee), RH_FIELD(m_damage), RH_FIELD(m_bulletSpeed),
                      RH_FIELD(m_timeShoot), RH_FIELD(m_bulletForce), RH_FIELD_REQUIRED(m_animation),
                      RH_FIELD_REQUIRED(m_bullet), RH_FIELD_REQUIRED(m_effectDead), RH_FIELD_REQUIRED(m_top));

void ObjectMonsterFire::Start() { StartShooting(); }

void ObjectMonsterFire::OnTriggerEnter2D(rh::Collider2D* other) {
  if (IsBall(other)) HurtBall(m_healthReducee);
}

void ObjectMonsterFire::Shoot() {
  // The bullet goes under the shooter's parent, not the shooter, so it does not share the
  // shooter's end.
  ObjectMonsterFireBullet::Fire(m_bullet, transform()->parent(), m_damage, m_bulletSpeed, m_bulletForce);
}

void ObjectMonsterFire::Dead() {
  if (m_dead) return;
  // Raised first: a repeated call returns above, and the top's zone ignores a dead monster.
  m_dead = true;
  SilenceMonster(*this, m_top.get());
  rh::Ref<ObjectMonsterFire> self(this);
  if (auto entry = PlayAnimation(m_animation, "dead", false))
    entry->AddListener({.complete = [self](rh::TrackEntry& e) {
      if (ObjectMonsterFire* fire = self.get()) fire->OnDead(e);
    }});
}

void ObjectMonsterFire::OnDead(rh::TrackEntry&) { ReplaceWithEffect(*this, m_effectDead, {0, 1, 0}); }
