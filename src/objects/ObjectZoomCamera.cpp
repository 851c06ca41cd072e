/*
 * Asks GameController for the zone's ratio when the ball enters and for 1 when it leaves, both
 * with m_time; other bodies change nothing.
 */
#include "objects/ObjectZoomCamera.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"
#include "play/GameController.h"

RH_REGISTER_COMPONENT(ObjectZoomCamera, RH_FIELD(m_ratio), RH_FIELD(m_time));

void ObjectZoomCamera::OnTriggerEnter2D(rh::Collider2D* other) {
  if (IsBall(other)) GameController::ZoomCamera(m_ratio, m_time);
}

void ObjectZoomCamera::OnTriggerExit2D(rh::Collider2D* other) {
  if (IsBall(other)) GameController::ZoomCamera(1, m_time);
}
