/*
 * Takes a key through pickup, holding and use. Contact with the ball hides the key and plays the
 * effect, whose end calls Held. A later keyActiveEvent with the same name makes one held key call
 * RemoveKey and fly to the given position, where it fires the trigger and is destroyed. m_stop,
 * m_held and m_active turn true in that order, and each blocks or allows the next step.
 */
#include "objects/ObjectKey.h"

#include "core/GameConstant.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/tween/TransformTweens.h"
#include "play/BallRules.h"
#include "play/GameController.h"
#include "play/GamePlayScene.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectKey, RH_FIELD_PLACED(m_key, "the trigger key of the gate it opens"),
                      RH_FIELD_REQUIRED(m_effect));

void ObjectKey::Awake() {
  m_stop = false;
  m_held = false;
  m_active = false;
  // A picked-up key is hidden but must still hear its gate.
  m_subs.Add(GameController::keyActiveEvent, this, &ObjectKey::OnKeyActive);
}

void ObjectKey::OnTriggerEnter2D(rh::Collider2D* other) {
  if (m_stop || !IsBall(other)) return;
  SoundManager::PlaySound3D(GameConstant::AUDIO_EAT_ITEM, 5, false, transform()->position().xy());
  m_stop = true;
  gameObject()->SetActive(false);
  rh::GameObject& effect = *m_effect;
  // Moved to the key's own parent, because anything under the key has just been hidden with it.
  effect.transform()->SetParent(transform()->parent(), true);
  effect.transform()->SetPosition(transform()->position());
  effect.SetActive(true);
  rh::SkeletonAnimation* anim = effect.GetComponentInChildren<rh::SkeletonAnimation>(true);
  // With no animation there is no end to wait for, so the key is held at once; otherwise it could
  // never answer a gate.
  if (!anim || !anim->animationState()) {
    Held();
    rh::Destroy(&effect);
    return;
  }
  rh::Ref<ObjectKey> self(this);
  rh::Ref<rh::GameObject> effectRef(&effect);
  anim->animationState()->AddListener({.complete = [self, effectRef](rh::TrackEntry&) {
    rh::GameObject* fx = effectRef.get();
    // A completion reported again after the effect is destroyed stops here, so Held runs once for
    // a pickup.
    if (!fx || fx->isDestroyed()) return;
    rh::Destroy(fx);
    if (ObjectKey* key = self.get()) key->Held();
  }});
}

void ObjectKey::Held() {
  m_held = true;
  GameController::PickupKey(m_key);
}

void ObjectKey::OnKeyActive(std::string key, rh::Vec2 position) {
  if (key != m_key || m_active || !m_held) return;
  // With two held keys of one name, the first to hear the call records its number; the second
  // finds that number here and stays held.
  if (s_answered == GameController::keyActiveCall) return;  // another key is on its way
  s_answered = GameController::keyActiveCall;
  m_active = true;
  GameController::RemoveKey(m_key);
  FlyTo(position);
}

void ObjectKey::FlyTo(rh::Vec2 position) {
  rh::Transform* t = transform();
  // If there is no HUD icon, the key flies from where it was picked up.
  if (rh::GameObject* icon = GamePlayScene::keyTarget.get()) {
    t->SetPosition(icon->transform()->position());
    t->SetRotation(icon->transform()->rotation());
  }
  gameObject()->SetActive(true);
  // In front of the level on its way from the HUD.
  for (rh::Renderer* r : gameObject()->GetComponentsInChildren<rh::Renderer>()) r->sortingLayerName = "Effects";
  rh::Ref<ObjectKey> self(this);
  rh::DOMove(t, {position.x, position.y, 0}, 0.5f).SetEase(rh::Ease::OutQuad).OnComplete([self] {
    ObjectKey* key = self.get();
    if (!key) return;
    GameController::DoTrigger(key->m_key, true);
    rh::Destroy(key->gameObject());
  });
}
