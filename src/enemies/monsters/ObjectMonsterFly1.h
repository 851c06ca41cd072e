#pragma once
// The bat: a path flier (MonsterFlier) that the ball kills by coming into its stomp zone
// (ObjectMonsterFly1Child, a child on its head). Killed, it stops where it is, its radial force
// field and its zone go off, its body is hidden and it plays "dead"; when that completes the
// death effect takes its place.
#include "enemies/monsters/MonsterFlier.h"
#include "platform/anim/TrackEntry.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Registry.h"

class ObjectMonsterFly1 : public MonsterFlier {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterFly1)

  rh::Ref<rh::GameObject> m_body;  // hidden at death
  rh::Ref<rh::SkeletonAnimation> m_animation;
  rh::TemplateRef m_effectDead;
  bool m_dead = false;

  bool IsDead() const override { return m_dead; }
  void Dead();
  void OnDead(rh::TrackEntry& entry);
};
