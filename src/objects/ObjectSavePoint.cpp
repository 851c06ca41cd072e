/*
 * On the ball's first entry, swaps the off object for the on one and passes its position to
 * GameController::SavePoint.
 */
#include "objects/ObjectSavePoint.h"

#include "core/GameConstant.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"
#include "play/GameController.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectSavePoint, RH_FIELD_REQUIRED(m_off), RH_FIELD_REQUIRED(m_on));

void ObjectSavePoint::Awake() {
  m_off->SetActive(true);
  m_on->SetActive(false);
  m_saved = false;
}

void ObjectSavePoint::OnTriggerEnter2D(rh::Collider2D* other) {
  // Once saved it stays saved, so rolling back over an earlier checkpoint doesn't report it again.
  if (m_saved || !IsBall(other)) return;
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_CHECK_POINT, 5, false, transform()->position().xy());
  m_off->SetActive(false);
  m_on->SetActive(true);
  m_saved = true;
  GameController::SavePoint(transform()->position().xy());
}
