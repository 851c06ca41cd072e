#include "objects/ObjectFlaxFall.h"

#include "platform/physics/Physics2D.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"

RH_REGISTER_COMPONENT(ObjectFlaxFall, RH_FIELD(m_healthReduce), RH_FIELD(m_timeDelay), RH_FIELD_REQUIRED(m_bodyRigid),
                      RH_FIELD_REQUIRED(m_bodyBox), RH_FIELD_REQUIRED(m_bodyRender), RH_FIELD(m_layerGround));

void ObjectFlaxFall::Awake() { m_fall = false; }

// The sensor covers the whole drop: from the spike down to the ground, measured once the whole
// level exists. With no ground below, it keeps its authored size.
void ObjectFlaxFall::Start() {
  const rh::RaycastHit2D ground = rh::Physics2D::RaycastAlong(transform(), {0, -1}, rh::kInfinity, m_layerGround);
  if (!ground) return;
  const float d = ground.distance;
  m_bodyBox->SetSize({m_bodyBox->size().x, d});
  m_bodyBox->SetOffset({0, -d / 2});
}

void ObjectFlaxFall::OnTriggerEnter2D(rh::Collider2D* other) {
  if (m_fall || !IsBall(other)) return;
  m_bodyBox->SetEnabled(false);
  m_fall = true;
  StartCoroutine(Release());
}

rh::Routine ObjectFlaxFall::Release() {
  co_await rh::Wait(m_timeDelay);
  m_bodyRigid->SetBodyType(rh::RigidbodyType2D::Dynamic);
}
