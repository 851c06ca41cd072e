/*
 * Walks a body to and fro between walls and kills it when the ball touches it. Each physics step
 * probes both sides, and Move applies m_direction, which persists until a probe changes it. The
 * fatal contact takes the walker out of the physics and plays "dead", whose completion calls
 * OnDead.
 */
#include "enemies/monsters/ObjectMonsterMoveFlat.h"

#include "enemies/monsters/MonsterKit.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "play/BallRules.h"

RH_REGISTER_COMPONENT(ObjectMonsterMoveFlat, RH_FIELD(m_healthReduce), RH_FIELD(m_forceTopMagnitude), RH_FIELD(m_speed),
                      RH_FIELD(m_wallLayer), RH_FIELD_REQUIRED(m_rigidbody), RH_FIELD_REQUIRED(m_collider),
                      RH_FIELD_REQUIRED(m_body), RH_FIELD_REQUIRED(m_animation), RH_FIELD_REQUIRED(m_effectDead));

void ObjectMonsterMoveFlat::Start() { m_direction = 1; }

void ObjectMonsterMoveFlat::FixedUpdate() {
  if (m_dead) return;
  const rh::Bounds2D box = m_collider->bounds();
  // The probes start at the centre, so they must first cross the half-width: 0.5 plus 0.5 gives a
  // reach of 1.
  const float reach = box.extents.x + PROBE_BEYOND;
  if (rh::Physics2D::Raycast(box.center, {-1, 0}, reach, m_wallLayer)) m_direction = 1;
  if (rh::Physics2D::Raycast(box.center, {1, 0}, reach, m_wallLayer)) m_direction = -1;
  Move();
}

void ObjectMonsterMoveFlat::Move() { m_rigidbody->SetVelocity({m_speed * static_cast<float>(m_direction), 0}); }

void ObjectMonsterMoveFlat::OnCollisionEnter2D(const rh::Collision2D& collision) {
  // Here otherCollider is the walker's side of the contact, so a touch on another of its colliders
  // does not kill it.
  if (m_dead || collision.otherCollider != m_collider.get() || !IsBall(collision.gameObject())) return;
  PlayKilledSound(*this);
  m_dead = true;
  // A ball without a body gets no push, but the walker still dies.
  if (rh::Rigidbody2D* ball = collision.rigidbody) ball->AddForce({0, static_cast<float>(m_forceTopMagnitude)});
  m_collider->SetEnabled(false);
  m_rigidbody->SetSimulated(false);
  m_body->SetActive(false);  // "dead" plays on the walker's own skeleton
  // The callback holds a reference it can test, in case the walker is gone before the animation
  // completes.
  rh::Ref<ObjectMonsterMoveFlat> self(this);
  if (auto entry = PlayAnimation(m_animation, "dead", false))
    entry->AddListener({.complete = [self](rh::TrackEntry& e) {
      if (ObjectMonsterMoveFlat* walker = self.get()) walker->OnDead(e);
    }});
}

void ObjectMonsterMoveFlat::OnDead(rh::TrackEntry&) { ReplaceWithEffect(*this, m_effectDead); }
