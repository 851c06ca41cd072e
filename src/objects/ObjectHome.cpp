#include "objects/ObjectHome.h"

#include "core/GameConstant.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"
#include "play/GameController.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectHome, RH_FIELD(m_textStar), RH_FIELD(m_hitBox), RH_FIELD(m_finishPoint),
                      RH_FIELD(m_starIcon), RH_FIELD(m_ballIcon), RH_FIELD(m_animation));

void ObjectHome::Awake() {
  subs_.Add(GameController::updatePointEvent, this, &ObjectHome::OnUpdatePoint);
  subs_.Add(GameController::updateTargetEvent, this, &ObjectHome::OnUpdateTarget);
  subs_.Add(GameController::activeBossEvent, this, &ObjectHome::OnActiveBoss);
  subs_.Add(areaEvent, this, &ObjectHome::OnArea);
  if (rh::BoxCollider2D* hit = m_hitBox.get()) hit->SetEnabled(false);
  m_stop = m_complete = m_area = m_opened = false;
}

void ObjectHome::OnDestroy() {
  StopAllCoroutines();
}

void ObjectHome::OnUpdateTarget(TargetType type) {
  if (rh::GameObject* s = m_starIcon.get()) s->SetActive(type == TargetType::Star);
  if (rh::GameObject* b = m_ballIcon.get()) b->SetActive(type == TargetType::Ball);
}

void ObjectHome::OnActiveBoss(rh::Sprite, bool) {
  if (rh::GameObject* s = m_starIcon.get()) s->SetActive(false);
  if (rh::GameObject* b = m_ballIcon.get()) b->SetActive(false);
  if (rh::TextMesh* t = m_textStar.get()) t->gameObject()->SetActive(false);
}

void ObjectHome::OnUpdatePoint(int remaining, std::optional<rh::Vec3>, int) {
  if (rh::TextMesh* t = m_textStar.get()) t->text = std::to_string(remaining);
  if (remaining <= 0) {
    m_complete = true;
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
  if (rh::SkeletonAnimation* anim = m_animation.get(); anim && anim->animationState()) {
    if (auto entry = anim->animationState()->SetAnimation(0, "open", false)) {
      rh::Ref<ObjectHome> self(this);
      entry->AddListener({.complete = [self](rh::TrackEntry&) {
        ObjectHome* home = self.get();
        if (!home) return;
        if (!home->m_stop)
          home->m_soundWheel = rh::Ref<rh::GameObject>(
              SoundManager::PlaySound3D(GameConstant::AUDIO_HOME_WHEEL, 10, true, home->transform()->position().xy()));
        if (rh::SkeletonAnimation* a = home->m_animation.get(); a && a->animationState())
          a->animationState()->SetAnimation(0, "open2", true);
      }});
    }
  }
  StartCoroutine(EnableHitBoxLater());
}

rh::Routine ObjectHome::EnableHitBoxLater() {
  co_await rh::Wait(1.0f);
  if (rh::BoxCollider2D* hit = m_hitBox.get()) hit->SetEnabled(true);
}

void ObjectHome::OnTriggerEnter2D(rh::Collider2D* other) {
  if (m_stop || !IsBall(other)) return;
  if (rh::BoxCollider2D* hit = m_hitBox.get(); !hit || !hit->enabled()) return;
  if (rh::GameObject* wheel = m_soundWheel.get()) rh::Destroy(wheel);
  m_soundWheel.reset();
  m_stop = true;
  rh::Transform* finish = m_finishPoint.get();
  GameController::Finish(finish ? finish->position() : transform()->position());
}
