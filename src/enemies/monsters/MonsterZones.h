#pragma once
// The zones of a monster that sit on child objects. A hurting zone costs the ball the monster's
// damage each time the ball comes into it; a stomp zone kills the monster. Neither does anything
// once the monster is dead.
//
// A zone finds its monster once, when it is created, on the nearest object above it that
// carries one: a bobber's zone hangs under the node that moves, below the anchor that owns it. A
// zone with no monster above it ignores every contact (`rollhome-content check` names it).
//
//   class ObjectMonsterFly1Child : public StompZone<ObjectMonsterFly1> { RH_COMPONENT_TYPE(...) };
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "play/BallRules.h"

// The owner of `zone`: on its parent, or further up.
template <class Owner>
Owner* FindOwnerAbove(const rh::GameObject& zone) {
  const rh::GameObject* parent = zone.parentObject();
  return parent ? parent->GetComponentInParent<Owner>() : nullptr;
}

template <class Owner>
class MonsterZone : public rh::Component {
 public:
  using OwnerType = Owner;
  rh::Ref<Owner> m_monster;
  void Awake() override { m_monster = rh::Ref<Owner>(FindOwnerAbove<Owner>(*gameObject())); }

 protected:
  // The live monster that the ball has just met through this zone, or null.
  Owner* MetBy(const rh::Collider2D* other) const {
    Owner* monster = m_monster.get();
    return monster && !monster->IsDead() && IsBall(other) ? monster : nullptr;
  }
};

template <class Owner>
class HurtZone : public MonsterZone<Owner> {
 public:
  void OnTriggerEnter2D(rh::Collider2D* other) override {
    if (Owner* monster = this->MetBy(other)) HurtBall(monster->GetDamage());
  }
};

template <class Owner>
class StompZone : public MonsterZone<Owner> {
 public:
  void OnTriggerEnter2D(rh::Collider2D* other) override {
    if (Owner* monster = this->MetBy(other)) monster->Dead();
  }
};
