#include "objects/ObjectSavePoint.h"

#include "core/GameConstant.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"
#include "play/GameController.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectSavePoint, RH_FIELD(m_off), RH_FIELD(m_on));

void ObjectSavePoint::Awake() {
  if (rh::GameObject* off = m_off.get()) off->SetActive(true);
  if (rh::GameObject* on = m_on.get()) on->SetActive(false);
  m_saved = false;
}

void ObjectSavePoint::OnTriggerEnter2D(rh::Collider2D* other) {
  if (m_saved || !IsBall(other)) return;
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_CHECK_POINT, 5, false, transform()->position().xy());
  if (rh::GameObject* off = m_off.get()) off->SetActive(false);
  if (rh::GameObject* on = m_on.get()) on->SetActive(true);
  m_saved = true;
  GameController::SavePoint(transform()->position().xy());
}
