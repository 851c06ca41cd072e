/*
 * Reports itself to GameController as a star target in Awake, then at the ball's first touch plays
 * a sound, scores one point and destroys its object.
 */
#include "objects/ObjectStar.h"

#include "core/GameConstant.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"
#include "play/GameController.h"
#include "play/Player.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectStar);

void ObjectStar::Awake() {
  GameController::UpdateTarget(TargetType::Star);
  m_stop = false;
}

void ObjectStar::OnTriggerEnter2D(rh::Collider2D* other) {
  if (m_stop) return;
  Player* ball = BallPlayer(other);
  if (!ball) return;
  SoundManager::PlaySound(GameConstant::AUDIO_EAT_ITEM, false, false);
  // Set before the point is given, so a further trigger on this star cannot score twice.
  m_stop = true;
  GameController::UpdatePoint(1, transform()->position(), ball->direction());
  rh::Destroy(gameObject());
}
