#pragma once
// The walker: patrols between walls at m_speed, turning where a probe from the middle of its
// body meets a collider of m_wallLayer (the right-hand probe decides last, so between two walls
// it heads left; ground edges do not turn it, and it does not fall: its vertical speed is 0 at
// every step). Any solid touch of the ball on its body kills it: the ball bounces off (a force
// of m_forceTopMagnitude upwards for one step), the walker stops, vanishes from the physics and
// plays "dead"; when that completes the death effect takes its place. Its hurting zone is a
// child (ObjectMonsterMoveFlatChild); the shapes of the two decide which approaches hurt and
// which kill.
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

class ObjectMonsterMoveFlat : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterMoveFlat)

  int m_healthReduce = 20;         // what its hurting zone costs the ball
  int m_forceTopMagnitude = 1000;  // the one-step upward force on the ball that kills it
  float m_speed = 5;               // units per second
  rh::LayerMask m_wallLayer;       // what turns it
  rh::Ref<rh::Rigidbody2D> m_rigidbody;
  rh::Ref<rh::BoxCollider2D> m_collider;  // its solid body; the probes start from its middle
  rh::Ref<rh::GameObject> m_body;          // the art hidden at death
  rh::Ref<rh::SkeletonAnimation> m_animation;
  rh::TemplateRef m_effectDead;
  bool m_dead = false;
  int m_direction = 1;  // +1 right, -1 left

  // Each probe reaches this far beyond the body's half-width.
  static constexpr float PROBE_BEYOND = 0.5f;

  int GetDamage() const { return m_healthReduce; }
  bool IsDead() const { return m_dead; }
  void Move();
  void OnDead(rh::TrackEntry& entry);

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const rh::Collision2D& collision) override;
};
