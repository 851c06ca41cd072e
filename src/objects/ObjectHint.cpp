/*
 * A coroutine started in Awake arms the hint after m_time; until then the trigger events are
 * ignored.
 */
#include "objects/ObjectHint.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"

RH_REGISTER_COMPONENT(ObjectHint, RH_FIELD(m_time), RH_FIELD_REQUIRED(m_anim));

void ObjectHint::Awake() {
  m_active = false;
  m_anim->SetActive(false);
  StartCoroutine(Arm());
}

rh::Routine ObjectHint::Arm() {
  co_await rh::Wait(m_time);
  m_active = true;
}

// Uses stay, not enter, so a ball already inside when the delay runs out still gets the hint.
void ObjectHint::OnTriggerStay2D(rh::Collider2D* other) {
  if (!IsBall(other) || !m_active) return;
  if (!m_anim->activeSelf()) m_anim->SetActive(true);
}

void ObjectHint::OnTriggerExit2D(rh::Collider2D* other) {
  if (!IsBall(other) || !m_active) return;
  m_anim->SetActive(false);
}
