/*
 * Draws a coin towards a magnet and pays it out when the ball touches it. A magnet's trigger only
 * records the target, and Update does the moving; the ball's contact runs Collect, which moves the
 * effect and the label to the coin's parent so that they can finish after the coin is destroyed.
 */
#include "objects/ObjectCoin.h"

#include "core/GameConstant.h"
#include "objects/ObjectEffects.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "play/GameController.h"
#include "play/BallRules.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectCoin, RH_FIELD_REQUIRED(m_effect), RH_FIELD_REQUIRED(m_text));

void ObjectCoin::Awake() {
  // Hidden coins must still hear this event to come back.
  subs_.Add(GameController::activeCoinEvent, this, &ObjectCoin::OnActiveCoin);
  m_stop = false;
}

void ObjectCoin::OnActiveCoin(bool active) { gameObject()->SetActive(active); }

void ObjectCoin::OnTriggerEnter2D(rh::Collider2D* other) {
  if (!other || !other->IsAlive() || m_stop) return;
  rh::GameObject* g = other->gameObject();
  if (!g || g->tag().empty()) return;
  if (g->tag() == GameConstant::TAG_MAGNET) {
    m_target = rh::Ref<rh::Transform>(g->transform());
  } else if (BallPlayer(g)) {
    Collect();
  }
}

void ObjectCoin::Update() {
  rh::Transform* target = m_target.get();
  if (!target || m_stop) return;
  // Covers a tenth of the remaining gap each frame, measured to where the magnet is now, so the
  // coin follows a moving ball.
  transform()->SetPosition(rh::Lerp(transform()->position(), target->position(), 0.1f));
}

void ObjectCoin::Collect() {
  SoundManager::PlaySound(GameConstant::AUDIO_EAT_COIN, false, false);
  // From here on triggers and Update return early, so one coin pays once.
  m_stop = true;
  rh::Transform* home = transform()->parent();
  if (rh::Transform* container = m_effect->transform()->parent()) {
    container->SetParent(home, true);
    container->SetPosition(transform()->position());
    container->gameObject()->SetActive(true);
    DestroyWhenAnimationCompletes(*m_effect, container->gameObject());
  }
  // The label shows COIN_RATIO, while the run's count below goes up by one.
  ShowRisingLabel(*m_text, "+" + std::to_string(GameConstant::COIN_RATIO), home, transform()->position().y + 1.5f);
  GameController::UpdateCoin(1);
  rh::Destroy(gameObject());
}
