#pragma once
// The wasp: a path flier (MonsterFlier) that shoots while it flies: it idles ("idle")
// m_timeShoot seconds, then attacks, one bullet at the attack's "attackready"
// (ShootingSchedule); with an empty path it shoots where it is. The ball kills it by coming into
// its stomp zone (ObjectMonsterFly3Child): it stops, its radial force field and its zone (an
// edge collider) go off, its body is hidden, and the death effect takes its place in the same
// frame.
#include "enemies/monsters/MonsterFlier.h"
#include "enemies/monsters/ShootingSchedule.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Registry.h"

class ObjectMonsterFly3 : public MonsterFlier, public ShootingSchedule<ObjectMonsterFly3> {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterFly3)
  static constexpr const char* kIdle = "idle";

  rh::Ref<rh::GameObject> m_body;  // hidden at death
  rh::Ref<rh::SkeletonAnimation> m_animation;
  rh::TemplateRef m_effectDead;
  bool m_dead = false;
  float m_bulletSpeed = 5;
  float m_timeShoot = 2;  // idle seconds before each attack
  int m_damage = 20;      // what its bullets cost the ball
  rh::TemplateRef m_bullet;

  bool IsDead() const override { return m_dead; }
  void Dead();
  void PlayDead();
  void Shoot();

  void Start() override;
};
