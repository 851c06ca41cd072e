/*
 * Breaks a released spike on its first live contact, which also costs the ball health if the ball
 * is what it met.
 */
#include "objects/ObjectFlaxFallChild.h"

#include "objects/ObjectFlaxFall.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/Template.h"
#include "play/BallRules.h"

RH_REGISTER_COMPONENT(ObjectFlaxFallChild, RH_FIELD_REQUIRED(m_flax), RH_FIELD_REQUIRED(m_effectDead));

void ObjectFlaxFallChild::OnTriggerEnter2D(rh::Collider2D* other) {
  ObjectFlaxFall* spike = m_flax.get();
  if (m_stop || !spike || !spike->m_fall || !other || !other->IsAlive()) return;
  // Set before the rest, so a further contact can't hurt the ball or leave the effect twice.
  m_stop = true;
  if (IsBall(other)) HurtBall(spike->m_healthReduce);
  // The effect goes under the spike's parent, so destroying the spike doesn't take it along.
  rh::Transform* home = spike->transform()->parent();
  if (rh::GameObject* effect = rh::Instantiate(m_effectDead, home)) effect->transform()->SetPosition(transform()->position());
  rh::Destroy(spike->gameObject());
}
