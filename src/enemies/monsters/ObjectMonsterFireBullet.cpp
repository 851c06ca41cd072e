#include "enemies/monsters/ObjectMonsterFireBullet.h"

#include <cmath>

#include "core/GameConstant.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/time/Time.h"
#include "play/BallRules.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectMonsterFireBullet, RH_FIELD_REQUIRED(m_shootPoint), RH_FIELD_REQUIRED(m_startShootPoint),
                      RH_FIELD_REQUIRED(m_animation));

namespace {
float Now() { return static_cast<float>(rh::Time::time()); }
}  // namespace

void ObjectMonsterFireBullet::Init(int damage, float bulletSpeed) {
  m_dead = false;
  m_startTime = Now();
  m_damage = damage;
  m_bulletSpeed = bulletSpeed;
  const rh::Vec3 to = m_shootPoint->position();
  const rh::Vec3 from = m_startShootPoint->position();
  rh::Vec2 d{to.x - from.x, to.y - from.y};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length > 0) d = {d.x / length, d.y / length};
  m_direction = {d.x, -d.y};
  m_startPos = to;
  transform()->SetPosition(to);
}

void ObjectMonsterFireBullet::Reset(rh::Vec2 direction) {
  m_direction = direction;
  m_startPos = transform()->position();
  m_startTime = Now();
}

void ObjectMonsterFireBullet::Start() {
  if (rh::AnimationState* state = m_animation->animationState()) {
    rh::Ref<ObjectMonsterFireBullet> self(this);
    listener_ = state->AddListener({.complete = [self](rh::TrackEntry& entry) {
      if (ObjectMonsterFireBullet* b = self.get()) b->OnAnimComplete(entry);
    }});
    state->SetAnimation(0, ANIM_BULLET, true);
  }
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_ENEMI_SHOOT, 10, false, transform()->position().xy());
}

void ObjectMonsterFireBullet::OnDestroy() {
  if (rh::SkeletonAnimation* anim = m_animation.get(); anim && anim->animationState() && listener_)
    anim->animationState()->RemoveListener(listener_);
}

void ObjectMonsterFireBullet::Update() {
  if (m_dead) return;
  const float t = Now() - m_startTime;
  const float s = t * m_bulletSpeed;
  transform()->SetPosition({m_startPos.x + s * m_direction.x, m_startPos.y - s * m_direction.y, 0});
}

void ObjectMonsterFireBullet::OnTriggerEnter2D(rh::Collider2D* other) {
  if (m_dead || !other || !other->IsAlive()) return;
  const rh::GameObject* g = other->gameObject();
  if (IsBall(g)) {
    StartDestroy();
    HurtBall(m_damage);
  } else if (g->tag() == GameConstant::TAG_GROUND || g->tag() == GameConstant::TAG_WALL ||
             g->tag() == GameConstant::TAG_OBJECT_BOX) {
    StartDestroy();
  }
}

void ObjectMonsterFireBullet::StartDestroy() {
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_BULLET, 10, false, transform()->position().xy());
  m_dead = true;
  if (rh::AnimationState* state = m_animation->animationState()) state->SetAnimation(0, ANIM_FX, false);
  else rh::Destroy(gameObject());
}

void ObjectMonsterFireBullet::OnAnimComplete(rh::TrackEntry& entry) {
  if (entry.animationName() == ANIM_FX) rh::Destroy(gameObject());
}
