/*
 * Runs the boss through a run, a bomb pickup, a hold, a throw and a stun. Coroutines time the
 * waits, and finished animations drive the rest: OnAnimComplete starts Attack after the pickup,
 * StartStun after the throw and Move after a hit. OnAnimEvent launches the bombs while a throw
 * animation plays. The loop therefore stalls if the skeleton lacks one of the animation names it
 * waits for.
 */
#include "enemies/bosses/ObjectBoss6.h"

#include <cmath>

#include "core/BoostItemFields.h"
#include "enemies/bosses/ObjectBoss6Bullet.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectBoss6, RH_BOSS_FIELDS, RH_FIELD(m_moveSpeed), RH_FIELD(m_bulletSpeed),
                      RH_FIELD_REQUIRED(m_bullet), RH_FIELD_REQUIRED(m_handLeft), RH_FIELD_REQUIRED(m_handRight));

void ObjectBoss6::Awake() { pattern_.Listen(*this); }
void ObjectBoss6::Start() { pattern_.Begin(*this); }
void ObjectBoss6::OnDestroy() { pattern_.End(*this); }
void ObjectBoss6::Init() { pattern_.Init(*this); }

void ObjectBoss6::OnReady() { pattern_.Announce(*this); }
void ObjectBoss6::OnUseBoostItem(BoostItem item) { BossPattern::UseBoost(*this, item); }
void ObjectBoss6::OnReadyPlay() { pattern_.BeginFight(*this); }
void ObjectBoss6::OnFinish() { BossPattern::Freeze(*this); }
void ObjectBoss6::OnResumePlayer() { pattern_.Resume(*this, move_.IsActive()); }
void ObjectBoss6::OnTriggerEnter2D(rh::Collider2D* other) { BossPattern::Touch(*this, other); }
void ObjectBoss6::Hurt() { BossPattern::Hurt(*this); }
void ObjectBoss6::Dead() { BossPattern::Dead(*this); }
void ObjectBoss6::OnDead() { BossPattern::Remove(*this); }

rh::Routine ObjectBoss6::StartBoss() {
  BossPattern::Play(m_animation.get(), ANIM_IDLE, true);
  co_await rh::Wait(2);
  StartCoroutine(Move());
}

rh::Routine ObjectBoss6::Move() {
  m_effectStun->SetActive(false);
  BossPattern::Play(m_animation.get(), ANIM_IDLE, true);
  co_await rh::Wait(1);
  rh::Transform* t = transform();
  const float x = t->position().x;
  // Signed distance to the ball, zero without one. With the boss at x = 2 and the ball at x = -4,
  // dx is -6: it runs left and arrives in 2 seconds at speed 3. Zero counts as right.
  const float dx = (m_ball.get() ? m_ball->transform()->position().x : x) - x;
  BossPattern::Play(m_animation.get(), dx < 0 ? ANIM_MOVE_LEFT : ANIM_MOVE_RIGHT, true);
  rh::Ref<ObjectBoss6> self(this);
  move_ = rh::DOMoveX(t, x + dx, std::fabs(dx) / m_moveSpeed).SetEase(rh::Ease::Linear).OnComplete([self] {
    if (ObjectBoss6* b = self.get()) b->StartCoroutine(b->PreAttack());
  });
}

rh::Routine ObjectBoss6::PreAttack() {
  BossPattern::Play(m_animation.get(), ANIM_IDLE, true);
  co_await rh::Wait(0.5f);
  // Played once, not looped, because its completion is what starts Attack.
  BossPattern::Play(m_animation.get(), ANIM_ATTACK_READY, false);
}

rh::Routine ObjectBoss6::Attack() {
  BossPattern::Play(m_animation.get(), ANIM_ATTACK_IDLE, true);
  co_await rh::Wait(1);
  const float x = transform()->position().x;
  // The side is chosen after the hold, so a ball that crossed over meanwhile is still faced. A
  // ball exactly level, or no ball, gives the right-hand attack.
  const bool ballLeft = m_ball.get() && m_ball->transform()->position().x < x;
  BossPattern::Play(m_animation.get(), ballLeft ? ANIM_ATTACK_LEFT : ANIM_ATTACK_RIGHT, false);
}

rh::Routine ObjectBoss6::StartStun() {
  m_effectStun->SetActive(true);
  BossPattern::Play(m_animation.get(), ANIM_STUN, true);
  co_await rh::Wait(m_timeStun);
  // The marker is not hidden here; Move does that as its first step.
  StartCoroutine(Move());
}

// The hand on the side it attacks bowls its bomb that way; the other hand lobs at the ball.
void ObjectBoss6::OnAnimEvent(rh::TrackEntry& entry, const rh::AnimationEvent& e) {
  const std::string& anim = entry.animationName();
  const bool right = anim == ANIM_ATTACK_RIGHT;
  // Both the animation and the event name must be known, otherwise a stray event would throw a
  // bomb.
  if (!right && anim != ANIM_ATTACK_LEFT) return;
  const bool eventRight = e.name == EVENT_RIGHT;
  if (!eventRight && e.name != EVENT_LEFT) return;
  rh::Transform* hand = (eventRight ? m_handRight : m_handLeft).get();
  if (!hand) return;
  const rh::Vec3 boss = transform()->position();
  const rh::Vec3 from = hand->position();
  // The two flags agree when the event's hand is on the attacked side. In ANIM_ATTACK_RIGHT,
  // EVENT_RIGHT bowls from the right hand towards boss.x + 1000, while EVENT_LEFT lobs from the
  // left hand.
  if (eventRight == right) {
    FireDirect(from, boss.x + (right ? kDirectReach : -kDirectReach));
  } else {
    // Only the ball's x at the moment of the event is used; the landing height comes from the
    // boss, so a ball in mid-air is not aimed at directly.
    const float ballX = m_ball.get() ? m_ball->transform()->position().x : boss.x;
    FireJump(from, {ballX, boss.y - kJumpDrop, 0});
  }
}

// Makes a bomb under the boss's parent, so it does not move along with the boss. The result is
// null when no object is made or it has no ObjectBoss6Bullet, and both Fire methods then throw
// nothing.
ObjectBoss6Bullet* ObjectBoss6::Launch() {
  rh::GameObject* g = rh::Instantiate(m_bullet, transform()->parent());
  if (!g) return nullptr;
  g->SetActive(true);
  return g->GetComponent<ObjectBoss6Bullet>();
}

void ObjectBoss6::FireDirect(rh::Vec3 startPos, float targetX) {
  if (ObjectBoss6Bullet* b = Launch()) b->FireDirect(startPos, targetX);
}

void ObjectBoss6::FireJump(rh::Vec3 startPos, rh::Vec3 target) {
  if (ObjectBoss6Bullet* b = Launch()) b->FireJump(startPos, target);
}

void ObjectBoss6::OnAnimComplete(rh::TrackEntry& entry) {
  const std::string& name = entry.animationName();
  // Each finished animation leads to one next step; the looping ones are not named here, so their
  // completions change nothing.
  if (name == ANIM_ATTACK_READY) StartCoroutine(Attack());
  else if (name == ANIM_ATTACK_LEFT || name == ANIM_ATTACK_RIGHT) StartCoroutine(StartStun());
  else if (name == ANIM_HIT) StartCoroutine(Move());
  else if (name == ANIM_DEAD) OnDead();
}
