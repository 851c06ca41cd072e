/*
 * Runs the boss as a loop of coroutines: Move, Attack, StartStun, MoveBack and Move again, entered
 * through StartBoss. Move, Attack and MoveBack each store a tween in move_ whose completion starts
 * the next routine, while StartBoss and StartStun chain on after a plain wait. The end of the
 * "hit" animation re-enters the loop at MoveBack. Hits, freezing and death go through BossPattern.
 */
#include "enemies/bosses/ObjectBoss5.h"

#include <cmath>

#include "core/BoostItemFields.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectBoss5, RH_BOSS_FIELDS, RH_FIELD(m_moveSpeed));

void ObjectBoss5::Awake() {
  pattern_.Listen(*this);
  // Saved before any dive moves the boss; StartBoss, Attack and MoveBack all measure from this
  // height.
  m_basePosY = transform()->position().y;
}

void ObjectBoss5::Start() { pattern_.Begin(*this); }
void ObjectBoss5::OnDestroy() { pattern_.End(*this); }
void ObjectBoss5::Init() { pattern_.Init(*this); }

void ObjectBoss5::OnReady() { pattern_.Announce(*this); }
void ObjectBoss5::OnUseBoostItem(BoostItem item) { BossPattern::UseBoost(*this, item); }
void ObjectBoss5::OnReadyPlay() { pattern_.BeginFight(*this); }
void ObjectBoss5::OnFinish() { BossPattern::Freeze(*this); }
void ObjectBoss5::OnResumePlayer() { pattern_.Resume(*this, move_.IsActive()); }
void ObjectBoss5::Hurt() { BossPattern::Hurt(*this); }
void ObjectBoss5::Dead() { BossPattern::Dead(*this); }
void ObjectBoss5::OnDead() { BossPattern::Remove(*this); }

// The only boss whose body checks that it is alive.
void ObjectBoss5::OnTriggerEnter2D(rh::Collider2D* other) {
  if (!m_dead) BossPattern::Touch(*this, other);
}

rh::Routine ObjectBoss5::StartBoss() {
  BossPattern::Play(m_animation.get(), ANIM_IDLE, true);
  co_await rh::Wait(2);
  // A fight taken up again after a revive may find it still low.
  if (transform()->position().y < m_basePosY) StartCoroutine(MoveBack());
  else StartCoroutine(Move());
}

rh::Routine ObjectBoss5::Move() {
  m_effectStun->SetActive(false);
  BossPattern::Play(m_animation.get(), ANIM_IDLE, true);
  co_await rh::Wait(1);
  rh::Transform* t = transform();
  const float x = t->position().x;
  // Without a ball the target is the boss's own x, so the glide has no length and leads on to
  // Attack.
  const float ballX = m_ball.get() ? m_ball->transform()->position().x : x;
  rh::Ref<ObjectBoss5> self(this);
  // Dividing distance by speed keeps the pace constant: 6 units at speed 3 take 2 seconds. The
  // speed must not be zero. The callback checks its Ref, so a boss that is gone starts nothing.
  move_ = rh::DOMoveX(t, ballX, std::fabs(ballX - x) / m_moveSpeed).SetEase(rh::Ease::Linear).OnComplete([self] {
    if (ObjectBoss5* b = self.get()) b->StartCoroutine(b->Attack());
  });
}

rh::Routine ObjectBoss5::Attack() {
  co_await rh::Wait(1);
  BossPattern::Play(m_animation.get(), ANIM_ATTACK, false);
  rh::Transform* t = transform();
  // The ball's x is read again after the wait, not kept from Move.
  const float ballX = m_ball.get() ? m_ball->transform()->position().x : t->position().x;
  // Only the depth sets the time: 4.5 units at speed 3 take 1.5 seconds. A slanted dive covers
  // more ground in the same time, so it is faster.
  const float diveTime = std::fabs(kDiveDepth / m_moveSpeed);
  rh::Ref<ObjectBoss5> self(this);
  // The stun begins when the dive ends, however long "attack" is.
  move_ = rh::DOMove(t, {ballX, m_basePosY - kDiveDepth, 0}, diveTime).SetEase(rh::Ease::Linear).OnComplete([self] {
    if (ObjectBoss5* b = self.get()) b->StartCoroutine(b->StartStun());
  });
}

rh::Routine ObjectBoss5::StartStun() {
  m_effectStun->SetActive(true);
  BossPattern::Play(m_animation.get(), ANIM_STUN, true);
  co_await rh::Wait(m_timeStun);
  StartCoroutine(MoveBack());
}

// Entered after a stun, after a hit and from StartBoss when the boss is low, so the climb is
// measured from wherever it stands. A full climb takes 4.5 / 3 = 1.5 seconds at the default speed,
// a partial one less.
rh::Routine ObjectBoss5::MoveBack() {
  m_effectStun->SetActive(false);
  BossPattern::Play(m_animation.get(), ANIM_IDLE, true);
  co_await rh::Wait(0.5f);
  rh::Transform* t = transform();
  const float rise = std::fabs(t->position().y - m_basePosY);
  rh::Ref<ObjectBoss5> self(this);
  move_ = rh::DOMoveY(t, m_basePosY, rise / m_moveSpeed).SetEase(rh::Ease::Linear).OnComplete([self] {
    if (ObjectBoss5* b = self.get()) b->StartCoroutine(b->Move());
  });
}

void ObjectBoss5::OnAnimComplete(rh::TrackEntry& entry) {
  const std::string& name = entry.animationName();
  if (name == ANIM_HIT) StartCoroutine(MoveBack());
  else if (name == ANIM_DEAD) OnDead();
}
