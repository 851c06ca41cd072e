/*
 * Runs one stone from its drop to its break. Init copies the damage and the effect from the boss
 * and starts the fall; a collision then breaks the stone only while it is armed and not dead.
 * Breaking, disarming and being disabled each kill the fall tween.
 */
#include "enemies/bosses/ObjectBoss4Stone.h"

#include "core/GameConstant.h"
#include "core/MainModel.h"
#include "enemies/bosses/ObjectBoss4.h"
#include "platform/scene/FieldIO.h"
#include "platform/tween/TransformTweens.h"
#include "play/BallRules.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectBoss4Stone, RH_FIELD_REQUIRED(m_boss));

void ObjectBoss4Stone::Init() {
  // Cleared so that a stone StartDestroy merely deactivated can fall again.
  m_dead = false;
  ObjectBoss4* boss = m_boss.get();
  armed_ = boss && !boss->m_dead;
  if (boss) {
    damage_ = boss->GetDamage();
    effect_ = boss->GetEffectDead();
  }
  rh::Transform* t = transform();
  rh::KillTweens(t);
  // The fall is relative, so the stone must be in place before Init: from y = 6 it ends at y = -4.
  rh::DOMoveY(t, t->position().y - kFallLength, kFallTime).SetEase(rh::Ease::InQuad);
}

void ObjectBoss4Stone::Disarm() {
  armed_ = false;
  m_dead = true;
  rh::KillTweens(transform());
}

void ObjectBoss4Stone::OnDisable() { rh::KillTweens(transform()); }

void ObjectBoss4Stone::OnCollisionEnter2D(const rh::Collision2D& collision) {
  const rh::GameObject* other = collision.gameObject();
  if (m_dead || !armed_ || !other || !other->IsAlive()) return;
  if (IsBall(other)) {
    StartDestroy();
    HurtBall(damage_);
    // Read after HurtBall, because the burst depends on the ball outliving this very hit.
    if (MainModel::health > 0) ShowEffectDead();
  } else if (other->tag() == GameConstant::TAG_GROUND || other->tag() == GameConstant::TAG_WALL ||
             other->tag() == GameConstant::TAG_OBJECT_BOX) {
    ShowEffectDead();
    StartDestroy();
  }
}

void ObjectBoss4Stone::StartDestroy() {
  rh::KillTweens(transform());
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_BULLET, 10, false, transform()->position().xy());
  m_dead = true;
  gameObject()->SetActive(false);
}

void ObjectBoss4Stone::ShowEffectDead() {
  const rh::Vec3 p = transform()->position();
  // Made under the stone's parent, so deactivating the stone does not hide it.
  if (rh::GameObject* effect = rh::Instantiate(effect_, transform()->parent()))
    effect->transform()->SetPosition({p.x, p.y + kEffectLift, 0});
}
