#pragma once
// The spore-cannon: a shooter that stands still. It idles ("stand") m_timeShoot seconds, then
// attacks, one bullet at the attack's "attackready" (ShootingSchedule). Its own zone costs the
// ball m_healthReducee on each entry; its top (m_top, with ObjectMonsterFireTop) kills it when
// the ball comes into it. Killed, its radial force field and its zone go off, the top is hidden
// and it plays "dead"; when that completes the death effect appears 1 unit above its base.
#include "enemies/monsters/ShootingSchedule.h"
#include "platform/anim/TrackEntry.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

class ObjectMonsterFire : public rh::Component, public ShootingSchedule<ObjectMonsterFire> {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterFire)
  static constexpr const char* kIdle = "stand";

  int m_healthReducee = 20;  // what its own zone costs the ball
  int m_damage = 20;         // what its bullets cost the ball
  float m_bulletSpeed = 5;
  float m_timeShoot = 2;     // idle seconds before each attack
  float m_bulletForce = 200; // the strength of each bullet's radial force field
  rh::Ref<rh::SkeletonAnimation> m_animation;
  rh::TemplateRef m_bullet;
  rh::TemplateRef m_effectDead;
  rh::Ref<rh::GameObject> m_top;  // the stomp zone, hidden at death
  bool m_dead = false;

  int GetDamage() const { return m_damage; }
  float GetBulletSpeed() const { return m_bulletSpeed; }
  bool IsDead() const { return m_dead; }
  void Dead();
  void Shoot();
  void OnDead(rh::TrackEntry& entry);

  void Start() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
};
