/*
 * Joins inherited flight with timed shooting. Start sets both going; Dead stops the flight,
 * silences the monster and swaps it for the effect at once, without waiting for an animation.
 */
#include "enemies/monsters/ObjectMonsterFly3.h"

#include "enemies/monsters/MonsterKit.h"
#include "enemies/monsters/ObjectMonsterFireBullet.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

RH_REGISTER_COMPONENT(ObjectMonsterFly3, RH_FIELD(m_path), RH_FIELD(m_moveTime), RH_FIELD(m_healthReduce),
                      RH_FIELD_REQUIRED(m_body), RH_FIELD_REQUIRED(m_animation), RH_FIELD_REQUIRED(m_effectDead),
                      RH_FIELD(m_bulletSpeed), RH_FIELD(m_timeShoot), RH_FIELD(m_damage), RH_FIELD_REQUIRED(m_bullet));

void ObjectMonsterFly3::Start() {
  StartShooting();
  // This override replaces the base Start, which runs only because it is called here.
  MonsterFlier::Start();
}

// No force is passed, so the bullet's radial field keeps the strength its template gives it.
void ObjectMonsterFly3::Shoot() { ObjectMonsterFireBullet::Fire(m_bullet, transform()->parent(), m_damage, m_bulletSpeed); }

void ObjectMonsterFly3::Dead() {
  if (m_dead) return;
  m_dead = true;
  StopFlight();
  SilenceMonster(*this, m_body.get());
  PlayDead();
}

void ObjectMonsterFly3::PlayDead() { ReplaceWithEffect(*this, m_effectDead); }
