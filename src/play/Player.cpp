/*
 * Reacts to the level run's events with animations, sounds and effects, and reports back when each
 * sequence is over. A death runs from OnHurt through the effect's onComplete to OnDead, and a
 * second later to RestartLevel. loadSavePointEvent makes the ball visible again and resumes play
 * after another second. The goal sequence ends in CompleteLevel and the boost display in
 * ReadyPlay, so the run waits on these routines and tweens to move on.
 */
#include "play/Player.h"

#include <cmath>

#include "core/GameConstant.h"
#include "core/GameExtension.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/Template.h"
#include "platform/tween/TransformTweens.h"
#include "play/EffectDead.h"
#include "play/GameController.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(Player, RH_FIELD_REQUIRED(m_controller), RH_FIELD_REQUIRED(m_animation),
                      RH_FIELD_REQUIRED(m_effectDead), RH_FIELD_REQUIRED(m_effectJum), RH_FIELD_REQUIRED(m_magnet),
                      RH_FIELD_REQUIRED(m_effectBoostDamage), RH_FIELD_REQUIRED(m_effectBoostHealth));

int Player::direction() const {
  // Only a negative scale faces left; a scale of zero counts as right.
  return m_animation->transform()->localScale().x < 0 ? -1 : 1;
}

void Player::Start() {
  // Taken at the start, before any platform can adopt the ball, because Reset returns it to this
  // parent.
  parent = rh::Ref<rh::Transform>(transform()->parent());
  subs_.Add(GameController::finishEvent, this, &Player::OnFinish);
  subs_.Add(GameController::loadSavePointEvent, this, &Player::OnResetSavePoint);
  subs_.Add(GameController::ballHurtEvent, this, &Player::OnHurt);
  subs_.Add(GameController::activeMagnetEvent, this, &Player::OnActiveMagnet);
  subs_.Add(MainController::changeSkinEvent, this, &Player::OnChangeSkin);
  subs_.Add(GameController::useBoostItemEvent, this, &Player::OnUseBoostItem);
  subs_.Add(GameController::boostItemEvent, this, &Player::OnBoostItem);
  m_magnet->SetActive(false);
  GameExtension::SetSkin(m_animation.get(), std::to_string(MainModel::currentSkin));
  PlayAnimation(GameConstant::PLAYER_ANIMATION_IDLE_IN_GAME, true);
  m_state = PlayerState::Idle;
}

void Player::OnDestroy() {
  // The goal tweens hold a bare pointer to this transform, so they must not run on after it is
  // gone.
  rh::KillTweens(transform());
}

void Player::PlayAnimation(const char* name, bool loop) {
  if (rh::AnimationState* state = m_animation->animationState()) state->SetAnimation(0, name, loop);
}

void Player::SetRendererVisible(bool visible) {
  m_animation->SetEnabled(visible);
}

void Player::Reset() {
  // Going back to the first parent keeps the ball's place in the world, so leaving a platform does
  // not make it jump.
  if (rh::Transform* home = parent.get()) transform()->SetParent(home, true);
  m_controller->UnlockMove();
  m_controller->ResetBody();
}

void Player::LockMove() {
  m_controller->LockMove();
}

void Player::OnChangeSkin(int, int skin) { GameExtension::SetSkin(m_animation.get(), std::to_string(skin)); }

void Player::OnActiveMagnet() {
  m_magnet->SetActive(true);
}

void Player::OnHurt(bool isDead) {
  PlayAnimation(GameConstant::PLAYER_ANIMATION_HURT, false);
  m_state = PlayerState::Hurt;
  // A new hurt restarts the two seconds: hurts at 0 and 1.5 return to idle at 3.5, not at 2. A
  // death also needs this, or the old timer would change the animation in the middle of it.
  StopCoroutine(m_hurtTimer);
  const rh::Vec2 here = transform()->position().xy();
  if (isDead) {
    m_magnet->SetActive(false);
    SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_BALL_DEAD, 5, false, here);
    m_controller->Stop();
    if (rh::GameObject* effect = rh::Instantiate(m_effectDead, transform()->parent())) {
      // The effect was created under the ball's own parent, so the local position can be copied
      // unchanged.
      effect->transform()->SetLocalPosition(transform()->localPosition());
      if (EffectDead* dead = effect->GetComponent<EffectDead>()) subs_.Add(dead->onComplete, this, &Player::OnDead);
    }
    // Only the drawing is switched off. The object stays active because the restart routine still
    // has to run on it.
    SetRendererVisible(false);
  } else {
    SoundManager::PlaySound3D(GameConstant::AUDIO_BALL_HURT, 5, false, here);
    m_hurtTimer = StartCoroutine(HurtTimer());
  }
}

rh::Routine Player::HurtTimer() {
  co_await rh::Wait(2.0f);
  PlayAnimation(GameConstant::PLAYER_ANIMATION_IDLE_IN_GAME, true);
}

void Player::OnDead() {
  GameController::StopPlayer();
  StartCoroutine(RestartAfterDeath());
}

rh::Routine Player::RestartAfterDeath() {
  co_await rh::Wait(1.0f);
  GameController::RestartLevel();
}

void Player::OnResetSavePoint(std::optional<rh::Vec2> position) {
  transform()->SetRotation(0);
  // Without a position the ball reappears where it is, with just its rotation reset.
  if (position) transform()->SetPosition({position->x, position->y, 0});
  SetRendererVisible(true);
  PlayAnimation(GameConstant::PLAYER_ANIMATION_IDLE_IN_GAME, true);
  StartCoroutine(ResumeAfterReappearing());
}

rh::Routine Player::ResumeAfterReappearing() {
  co_await rh::Wait(1.0f);
  GameController::ResumePlayer();
}

void Player::OnFinish(rh::Vec2 finishPoint) {
  SoundManager::PlaySound3D(GameConstant::AUDIO_BALL_COMPLETE, 5, false, transform()->position().xy());
  PlayAnimation(GameConstant::PLAYER_ANIMATION_LAUGH, true);
  rh::Transform* t = transform();
  rh::DOMove(t, {finishPoint.x, finishPoint.y, 0}, 0.5f);
  // The move and the turn share the same half second; the shrinking starts when the turn is done.
  // CompleteLevel therefore comes about one second after the goal is reached.
  rh::DORotate(t, 0, 0.5f).OnComplete([t] {
    rh::DOScale(t, 0.0f, 0.5f).SetEase(rh::Ease::InBack).OnComplete([] { GameController::CompleteLevel(); });
  });
}

void Player::OnUseBoostItem(BoostItem item) {
  if (std::holds_alternative<BoostDamageItem>(item)) m_boostDamage = true;
  else if (std::holds_alternative<BoostHealthItem>(item)) m_boostHealth = true;
}

void Player::OnBoostItem() {
  // With no boost taken there is nothing to show, so play is declared ready at once.
  if (!m_boostDamage && !m_boostHealth) {
    GameController::ReadyPlay();
    return;
  }
  StartCoroutine(ShowBoosts());
}

rh::Routine Player::ShowBoosts() {
  // Each boost effect is shown once, at the start of the run, and is gone afterwards.
  auto show = [this](rh::GameObject* effect) {
    if (!effect) return;
    // Moved out from under the ball but kept in place, so the effect does not turn or travel with
    // it.
    effect->transform()->SetParent(transform()->parent(), true);
    effect->SetActive(true);
  };
  // The effects play one after the other: one boost delays ReadyPlay by 2.5 seconds, both delay it
  // by 5.
  if (m_boostDamage) {
    show(m_effectBoostDamage.get());
    co_await rh::Wait(2.5f);
  }
  if (m_boostHealth) {
    show(m_effectBoostHealth.get());
    co_await rh::Wait(2.5f);
  }
  GameController::ReadyPlay();
  // Cleared so that a later boostItemEvent goes straight to ReadyPlay instead of waiting for
  // effects that are destroyed just below.
  m_boostDamage = m_boostHealth = false;
  if (rh::GameObject* e = m_effectBoostDamage.get()) rh::Destroy(e);
  if (rh::GameObject* e = m_effectBoostHealth.get()) rh::Destroy(e);
}

void Player::OnCollisionEnter2D(const rh::Collision2D& collision) { SpawnLandingDust(collision); }
void Player::OnCollisionExit2D(const rh::Collision2D& collision) { SpawnLandingDust(collision); }

void Player::SpawnLandingDust(const rh::Collision2D& collision) {
  rh::GameObject* other = collision.gameObject();
  if (!other || other->tag() != GameConstant::TAG_GROUND) return;
  const rh::Vec3 centre = transform()->position();
  rh::Vec3 at = centre;
  bool found = false;
  for (const rh::ContactPoint2D& c : collision.contacts) {
    const float dx = std::fabs(c.point.x - centre.x), dy = std::fabs(c.point.y - centre.y);
    // Compares the offsets from the ball's centre. With the centre at (2, 3), a contact at (2.1,
    // 2.5) has dx 0.1 and dy 0.5 and counts; one at (2.5, 3.1) has dx 0.5 and dy 0.1 and is passed
    // over. Equal offsets count.
    if (dx > dy) continue;  // a sideways touch
    found = true;
    if (std::fabs(c.point.y) > std::fabs(at.y)) at = {c.point.x, c.point.y, 0};
  }
  // Touching just the side of the ground raises no dust, and neither does a collision that lists
  // no contacts.
  if (!found) return;
  if (rh::GameObject* dust = rh::Instantiate(m_effectJum, transform()->parent()))
    dust->transform()->SetPosition({at.x, at.y - 0.15f, at.z});
}
