/*
 * Asks GameController for this zone's zoom ratio when the ball enters and for ratio 1 when it
 * leaves. Both changes take m_time, and other colliders are ignored.
 */
#include "objects/ObjectZoomCamera.h"

#include "core/GameConstant.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldIO.h"
#include "play/GameController.h"

RH_REGISTER_COMPONENT(ObjectZoomCamera, RH_FIELD(m_ratio), RH_FIELD(m_time));

namespace {
bool IsBall(rh::Collider2D* other) {
  return other && other->IsAlive() && other->gameObject() && other->gameObject()->tag() == GameConstant::TAG_PLAYER;
}
}  // namespace

void ObjectZoomCamera::OnTriggerEnter2D(rh::Collider2D* other) {
  if (IsBall(other)) GameController::ZoomCamera(m_ratio, m_time);
}

void ObjectZoomCamera::OnTriggerExit2D(rh::Collider2D* other) {
  if (IsBall(other)) GameController::ZoomCamera(1, m_time);
}
