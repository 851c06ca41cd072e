/*
 * Runs the jumper's fight as a chain of coroutines in which each step starts the next: StartBoss,
 * then WaitingJump, whose hop ends in OnJumpComplete, which picks another hop or StartStun.
 * m_countJump carries the hop count across those steps. The end of a hit animation re-enters the
 * chain at WaitingJump, while the shared steps go to BossPattern.
 */
#include "enemies/bosses/ObjectBoss1.h"

#include "core/BoostItemFields.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectBoss1, RH_BOSS_FIELDS, RH_FIELD(m_countJump));

void ObjectBoss1::Awake() { pattern_.Listen(*this); }
void ObjectBoss1::Start() { pattern_.Begin(*this); }
void ObjectBoss1::OnDestroy() { pattern_.End(*this); }
void ObjectBoss1::Init() { pattern_.Init(*this); }

void ObjectBoss1::OnReady() { pattern_.Announce(*this); }
void ObjectBoss1::OnUseBoostItem(BoostItem item) { BossPattern::UseBoost(*this, item); }
void ObjectBoss1::OnReadyPlay() { pattern_.BeginFight(*this); }
void ObjectBoss1::OnFinish() { BossPattern::Freeze(*this); }
// A hop still in flight will call OnJumpComplete and carry the cycle on itself, so Resume is told
// whether there is one.
void ObjectBoss1::OnResumePlayer() { pattern_.Resume(*this, jump_.IsActive()); }
void ObjectBoss1::OnTriggerEnter2D(rh::Collider2D* other) { BossPattern::Touch(*this, other); }
void ObjectBoss1::Hurt() { BossPattern::Hurt(*this); }
void ObjectBoss1::Dead() { BossPattern::Dead(*this); }
void ObjectBoss1::OnDead() { BossPattern::Remove(*this); }

rh::Routine ObjectBoss1::StartBoss() {
  BossPattern::Play(m_animation.get(), ANIM_IDLE, true);
  co_await rh::Wait(2);
  m_countJump = 0;
  StartCoroutine(WaitingJump());
}

rh::Routine ObjectBoss1::WaitingJump() {
  m_effectStun->SetActive(false);
  m_countJump += 1;
  BossPattern::Play(m_animation.get(), ANIM_IDLE, true);
  co_await rh::Wait(1);
  BossPattern::Play(m_animation.get(), ANIM_JUMP, false);
  rh::Transform* t = transform();
  const rh::Vec3 p = t->position();
  // Without a ball it takes its own x as the target.
  const float ballX = m_ball.get() ? m_ball->transform()->position().x : p.x;
  rh::Ref<ObjectBoss1> self(this);
  jump_ = BossPattern::JumpTo(t, {p.x + BossPattern::StepTowards(p.x, ballX), p.y, 0}, 5, 1, [self] {
    if (ObjectBoss1* b = self.get()) b->OnJumpComplete();
  });
  GameController::ShakeCamera();
}

void ObjectBoss1::OnJumpComplete() {
  GameController::ShakeCamera();
  // WaitingJump counts before it hops, so the count is 1, 2, then 3 here; 3 > 2 ends the run in a
  // stun.
  if (m_countJump > 2) StartCoroutine(StartStun());
  else StartCoroutine(WaitingJump());
}

rh::Routine ObjectBoss1::StartStun() {
  m_countJump = 0;
  m_effectStun->SetActive(true);
  BossPattern::Play(m_animation.get(), ANIM_STUN, true);
  co_await rh::Wait(m_timeStun);
  StartCoroutine(WaitingJump());
}

void ObjectBoss1::OnAnimComplete(rh::TrackEntry& entry) {
  const std::string& name = entry.animationName();
  if (name == ANIM_HIT) StartCoroutine(WaitingJump());
  else if (name == ANIM_DEAD) OnDead();
}
