/*
 * On the ball's first contact, reports one treasure key to GameController with its place and the
 * ball's direction, then destroys itself. Awake also calls UpdateTarget with Star.
 */
#include "objects/ObjectKeySpecial.h"

#include "core/GameConstant.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/tween/TransformTweens.h"
#include "play/BallRules.h"
#include "play/GameController.h"
#include "play/Player.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectKeySpecial, RH_FIELD(m_baseScale));

void ObjectKeySpecial::Awake() {
  GameController::UpdateTarget(TargetType::Star);
  m_stop = false;
}

void ObjectKeySpecial::OnTriggerEnter2D(rh::Collider2D* other) {
  if (m_stop) return;
  Player* ball = BallPlayer(other);
  if (!ball) return;
  SoundManager::PlaySound(GameConstant::AUDIO_EAT_ITEM, false, false);
  // Tweens end first, as one still scaling the key would overwrite m_baseScale.
  rh::KillTweens(transform());
  transform()->SetLocalScale(m_baseScale);
  m_stop = true;
  GameController::UpdateKeyTreasure(1, transform()->position(), ball->direction());
  rh::Destroy(gameObject());
}
