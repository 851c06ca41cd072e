/*
 * Gathers two conditions that may come in either order, the remaining count reaching zero and the
 * ball being in the approach area, and opens once when both hold. Opening starts a sound, the
 * animation and a one-second timer that enables the hit box; a ball entering after that finishes
 * the level. The inputs arrive as events subscribed to in Awake, areaEvent among them.
 */
#include "objects/ObjectHome.h"

#include "core/GameConstant.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"
#include "play/GameController.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectHome, RH_FIELD_REQUIRED(m_textStar), RH_FIELD_REQUIRED(m_hitBox),
                      RH_FIELD_REQUIRED(m_finishPoint), RH_FIELD_REQUIRED(m_starIcon), RH_FIELD_REQUIRED(m_ballIcon),
                      RH_FIELD_REQUIRED(m_animation));

void ObjectHome::Awake() {
  subs_.Add(GameController::updatePointEvent, this, &ObjectHome::OnUpdatePoint);
  subs_.Add(GameController::updateTargetEvent, this, &ObjectHome::OnUpdateTarget);
  subs_.Add(GameController::activeBossEvent, this, &ObjectHome::OnActiveBoss);
  subs_.Add(areaEvent, this, &ObjectHome::OnArea);
  // Off until EnableHitBoxLater runs, so touching a shut home can't finish the level.
  m_hitBox->SetEnabled(false);
  m_stop = m_complete = m_area = m_opened = false;
}

void ObjectHome::OnDestroy() {
  StopAllCoroutines();
}

void ObjectHome::OnUpdateTarget(TargetType type) {
  m_starIcon->SetActive(type == TargetType::Star);
  m_ballIcon->SetActive(type == TargetType::Ball);
}

void ObjectHome::OnActiveBoss(rh::Sprite, bool) {
  m_starIcon->SetActive(false);
  m_ballIcon->SetActive(false);
  m_textStar->gameObject()->SetActive(false);
}

void ObjectHome::OnUpdatePoint(int remaining, std::optional<rh::Vec3>, int) {
  m_textStar->text = std::to_string(remaining);
  if (remaining <= 0) {
    m_complete = true;
    // The last target may be reached with the ball already in the area, when no new area event
    // would come, so opening is tried here as well as in OnArea.
    if (m_area && !m_opened) Open();
  }
}

void ObjectHome::OnArea(bool status) {
  m_area = status;
  if (status && m_complete && !m_opened) Open();
}

void ObjectHome::Open() {
  const rh::Vec2 here = transform()->position().xy();
  SoundManager::PlaySound3D(GameConstant::AUDIO_HOME_OPEN, 10, false, here);
  m_opened = true;
  if (rh::AnimationState* state = m_animation->animationState()) {
    if (auto entry = state->SetAnimation(0, "open", false)) {
      rh::Ref<ObjectHome> self(this);
      entry->AddListener({.complete = [self](rh::TrackEntry&) {
        ObjectHome* home = self.get();
        if (!home) return;
        // Once m_stop is set, OnTriggerEnter2D returns early and would no longer destroy a wheel
        // loop, so none is started.
        if (!home->m_stop)
          home->m_soundWheel = rh::Ref<rh::GameObject>(
              SoundManager::PlaySound3D(GameConstant::AUDIO_HOME_WHEEL, 10, true, home->transform()->position().xy()));
        if (rh::AnimationState* s = home->m_animation->animationState()) s->SetAnimation(0, "open2", true);
      }});
    }
  }
  StartCoroutine(EnableHitBoxLater());
}

rh::Routine ObjectHome::EnableHitBoxLater() {
  co_await rh::Wait(1.0f);
  m_hitBox->SetEnabled(true);
}

void ObjectHome::OnTriggerEnter2D(rh::Collider2D* other) {
  if (m_stop || !IsBall(other)) return;
  // Leaves m_stop false, so an entry made too early doesn't use up the finish and a later one
  // still counts.
  if (!m_hitBox->enabled()) return;
  if (rh::GameObject* wheel = m_soundWheel.get()) rh::Destroy(wheel);
  m_soundWheel.reset();
  m_stop = true;
  GameController::Finish(m_finishPoint->position());
}
