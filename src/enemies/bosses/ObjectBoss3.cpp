/*
 * Rolls, rights, fires and stuns the third boss, with tweens carrying the movement and animation
 * ends carrying the attack. Move ends in OnMoveComplete, ResetRotate and OnRighted; from there
 * OnAnimComplete steps from attack to fire to StartStun, which returns to Move. The tweens all sit
 * on the boss's own transform, so one KillTweens stops roll, turn and hop together. Init has to
 * gather the spikes before ActiveBullet can reach them.
 */
#include "enemies/bosses/ObjectBoss3.h"

#include <cmath>

#include "core/BoostItemFields.h"
#include "enemies/bosses/ObjectBoss3Bullet.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectBoss3, RH_BOSS_FIELDS, RH_FIELD(m_bulletDamage), RH_FIELD(m_moveSpeed));

void ObjectBoss3::Awake() {
  pattern_.Listen(*this);
  // Kept from the start because a stop in mid-hop leaves the boss above it; the next hop lands
  // here again.
  floorY_ = transform()->localPosition().y;
}

void ObjectBoss3::Start() { pattern_.Begin(*this); }
void ObjectBoss3::OnDestroy() { pattern_.End(*this); }

void ObjectBoss3::Init() {
  pattern_.Init(*this);
  // Emptied first, so a repeated Init does not list a spike twice.
  m_bullets.clear();
  for (ObjectBoss3Bullet* b : gameObject()->GetComponentsInChildren<ObjectBoss3Bullet>(true))
    m_bullets.emplace_back(b);
  ActiveBullet(false);
}

void ObjectBoss3::OnReady() { pattern_.Announce(*this); }
void ObjectBoss3::OnUseBoostItem(BoostItem item) { BossPattern::UseBoost(*this, item); }
void ObjectBoss3::OnReadyPlay() { pattern_.BeginFight(*this); }
void ObjectBoss3::OnTriggerEnter2D(rh::Collider2D* other) { BossPattern::Touch(*this, other); }
void ObjectBoss3::Hurt() { BossPattern::Hurt(*this); }
void ObjectBoss3::OnDead() { BossPattern::Remove(*this); }

void ObjectBoss3::OnFinish() {
  // Dead has already killed the tweens by then.
  if (m_dead) return;
  BossPattern::Freeze(*this);
  rh::KillTweens(transform());
}

// Its tweens never outlive a stop, so nothing of a roll carries the cycle on after a revive.
void ObjectBoss3::OnResumePlayer() { pattern_.Resume(*this, false); }

void ObjectBoss3::Dead() {
  BossPattern::Dead(*this);
  // A roll or hop left running would go on to its completion callback and start the next step.
  rh::KillTweens(transform());
}

void ObjectBoss3::ActiveBullet(bool active) {
  for (auto& ref : m_bullets)
    if (ObjectBoss3Bullet* b = ref.get()) b->ActiveCollider(active);
}

rh::Routine ObjectBoss3::StartBoss() {
  BossPattern::Play(m_animation.get(), ANIM_IDLE, true);
  co_await rh::Wait(2);
  StartCoroutine(Move());
}

rh::Routine ObjectBoss3::Move() {
  // Both the stun's end and a hit lead here, so the spikes are disarmed either way.
  ActiveBullet(false);
  m_effectStun->SetActive(false);
  BossPattern::Play(m_animation.get(), ANIM_IDLE, true);
  co_await rh::Wait(1);
  BossPattern::Play(m_animation.get(), ANIM_MOVE, true);
  rh::Transform* t = transform();
  const float x = t->position().x;
  const float ballX = m_ball.get() ? m_ball->transform()->position().x : x;
  const float dx = ballX - x;
  rh::Ref<ObjectBoss3> self(this);
  // Time is distance over speed, so the pace is constant: 7.5 units at speed 3 take 2.5 seconds,
  // which at a turn a second leaves it upside down for ResetRotate to right. m_moveSpeed must be
  // above 0.
  rh::DOMoveX(t, ballX, std::fabs(dx) / m_moveSpeed).SetEase(rh::Ease::Linear).OnComplete([self] {
    if (ObjectBoss3* b = self.get()) b->OnMoveComplete();
  });
  // A turn a second, clockwise to the right; with the ball right at its x it only rights itself.
  if (dx != 0)
    rh::DOLocalRotate(t, (dx > 0 ? -360.0f : 360.0f), 1, rh::RotateMode::FastBeyond360)
        .SetRelative()
        .SetLoops(-1, rh::LoopType::Incremental)
        .SetEase(rh::Ease::Linear);
}

void ObjectBoss3::OnMoveComplete() {
  rh::KillTweens(transform());  // the roll stops at whatever angle it reached
  ResetRotate();
}

void ObjectBoss3::ResetRotate() {
  BossPattern::Play(m_animation.get(), ANIM_IDLE, true);
  rh::Transform* t = transform();
  rh::Ref<ObjectBoss3> self(this);
  // Back to upright the long way round if need be: an angle read as 300 turns back 300 degrees.
  rh::DOLocalRotate(t, 0, kHopTime, rh::RotateMode::FromEuler360).SetEase(rh::Ease::Linear).OnComplete([self] {
    if (ObjectBoss3* b = self.get()) b->OnRighted();
  });
  const rh::Vec3 p = t->localPosition();
  rh::DOLocalJump(t, {p.x, floorY_, p.z}, kHopHeight, 1, kHopTime);
}

void ObjectBoss3::OnRighted() {
  rh::Transform* t = transform();
  rh::KillTweens(t);
  // The hop ends in this frame too; it lands where it was going.
  const rh::Vec3 p = t->localPosition();
  t->SetLocalPosition({p.x, floorY_, p.z});
  BossPattern::Play(m_animation.get(), ANIM_ATTACK, false);
}

rh::Routine ObjectBoss3::StartStun() {
  m_effectStun->SetActive(true);
  BossPattern::Play(m_animation.get(), ANIM_STUN, true);
  co_await rh::Wait(m_timeStun);
  StartCoroutine(Move());
}

void ObjectBoss3::OnAnimComplete(rh::TrackEntry& entry) {
  const std::string& name = entry.animationName();
  if (name == ANIM_ATTACK) {
    // The spikes are armed before the animation that shoots them out begins.
    ActiveBullet(true);
    BossPattern::Play(m_animation.get(), ANIM_FIRE, false);
  } else if (name == ANIM_FIRE) {
    StartCoroutine(StartStun());
  } else if (name == ANIM_HIT) {
    StartCoroutine(Move());
  } else if (name == ANIM_DEAD) {
    OnDead();
  }
}
