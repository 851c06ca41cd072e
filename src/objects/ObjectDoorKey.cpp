/*
 * Opens a two-part gate in two steps. OnTriggerStay2D finds the ball and a held key and asks
 * GameController to use that key; OnTrigger answers the message carrying the same key and starts
 * both slides. m_trigger guards the first step and m_stop the second, so neither repeats.
 */
#include "objects/ObjectDoorKey.h"

#include "core/GameConstant.h"
#include "core/MainModel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/tween/TransformTweens.h"
#include "play/BallRules.h"
#include "play/GameController.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectDoorKey, RH_FIELD_PLACED(m_key, "the trigger key its door key carries"),
                      RH_FIELD_REQUIRED(m_top), RH_FIELD_REQUIRED(m_bot), RH_FIELD_REQUIRED(m_topCollider),
                      RH_FIELD_REQUIRED(m_botCollider));

void ObjectDoorKey::Awake() {
  m_stop = false;
  m_trigger = false;
  m_collider = rh::Ref<rh::BoxCollider2D>(GetComponent<rh::BoxCollider2D>());
  m_subs.Add(GameController::triggerEvent, this, &ObjectDoorKey::OnTrigger);
}

void ObjectDoorKey::OnDestroy() {
  for (rh::Transform* half : {m_top.get(), m_bot.get()})
    if (half) rh::KillTweens(half);
  if (rh::GameObject* s = m_sound.get()) rh::Destroy(s);
}

void ObjectDoorKey::OnTriggerStay2D(rh::Collider2D* other) {
  // Tested for as long as the ball stays, so a key obtained while it is already inside the sensor
  // still counts.
  if (m_stop || m_trigger || !MainModel::HasKey(m_key) || !IsBall(other)) return;
  m_trigger = true;
  GameController::ActiveKey(m_key, transform()->position().xy());
}

void ObjectDoorKey::OnTrigger(std::string key, bool) {
  if (key != m_key || m_stop) return;
  m_sound = rh::Ref<rh::GameObject>(
      SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_DOOR_SWITCH, 10, true, transform()->position().xy()));
  m_stop = true;
  rh::Ref<ObjectDoorKey> self(this);
  // The targets are absolute local heights, so the halves end 2.3 above and below their parent's
  // origin wherever they started. This slide also ends the sound; the lower one also switches the
  // sensor off.
  rh::DOLocalMoveY(m_top.get(), 2.3f, 0.5f).OnComplete([self] {
    ObjectDoorKey* gate = self.get();
    if (!gate) return;
    gate->m_topCollider->SetEnabled(false);
    if (rh::GameObject* s = gate->m_sound.get()) rh::Destroy(s);
    gate->m_sound.reset();
  });
  rh::DOLocalMoveY(m_bot.get(), -2.3f, 0.5f).OnComplete([self] {
    ObjectDoorKey* gate = self.get();
    if (!gate) return;
    gate->m_botCollider->SetEnabled(false);
    if (rh::BoxCollider2D* sensor = gate->m_collider.get()) sensor->SetEnabled(false);
  });
}
