/*
 * Throws the ball once on entry and keeps one "ball is inside" flag in step across the springs
 * through the static m_triggerEvent, which each spring subscribes to in Awake. Exit raises false,
 * which allows the next throw.
 */
#include "objects/ObjectSprings.h"

#include "core/GameConstant.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "play/BallRules.h"
#include "play/CharacterController2D.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectSprings, RH_FIELD(m_force), RH_FIELD_REQUIRED(m_animator));

void ObjectSprings::Awake() { subs_.Add(m_triggerEvent, this, &ObjectSprings::OnTrigger); }

void ObjectSprings::OnTriggerEnter2D(rh::Collider2D* other) {
  if (m_collid || !IsBall(other)) return;
  m_collid = true;
  m_triggerEvent.Raise(true);
  // A ball without this controller still sets the flag and plays the sound, but gets no force.
  if (auto* controller = other->gameObject()->GetComponent<CharacterController2D>())
    controller->AddSpringForce(transform()->up() * m_force);
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_SPRINGS, 5, false, transform()->position().xy());
  if (rh::AnimationState* state = m_animator->animationState()) state->SetAnimation(0, "animation", false);
}

void ObjectSprings::OnTriggerExit2D(rh::Collider2D* other) {
  if (!IsBall(other)) return;
  m_collid = false;
  m_triggerEvent.Raise(false);
}
