/*
 * Drives the heavy jumper through a cycle that changes hands between coroutines, a tween and the
 * skeleton: Jump starts the leap, its end plays the attack, the attack's event fires the bullet,
 * and the attack's end starts the stun, which leads back to Jump. m_jumping marks the leap for
 * Update and OnResumePlayer, and m_targetX passes the landing point from Jump to WaitingAlert.
 */
#include "enemies/bosses/ObjectBoss2.h"

#include "core/BoostItemFields.h"
#include "enemies/monsters/ObjectMonsterFireBullet.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectBoss2, RH_BOSS_FIELDS, RH_FIELD(m_bulletSpeed), RH_FIELD(m_timeJump),
                      RH_FIELD_REQUIRED(m_bullet), RH_FIELD_REQUIRED(m_alert));

void ObjectBoss2::Awake() {
  pattern_.Listen(*this);
  // Taken before the first leap, so it is the standing height the marker is measured from.
  m_basePosY = transform()->position().y;
  // The marker stays where it is put while the boss leaps.
  m_alert->transform()->SetParent(transform()->parent(), true);
}

void ObjectBoss2::Start() { pattern_.Begin(*this); }
void ObjectBoss2::OnDestroy() { pattern_.End(*this); }
void ObjectBoss2::Init() { pattern_.Init(*this); }

void ObjectBoss2::OnReady() { pattern_.Announce(*this); }
void ObjectBoss2::OnUseBoostItem(BoostItem item) { BossPattern::UseBoost(*this, item); }
void ObjectBoss2::OnReadyPlay() { pattern_.BeginFight(*this); }
void ObjectBoss2::OnFinish() { BossPattern::Freeze(*this); }
void ObjectBoss2::OnResumePlayer() { pattern_.Resume(*this, m_jumping); }
void ObjectBoss2::OnTriggerEnter2D(rh::Collider2D* other) { BossPattern::Touch(*this, other); }
void ObjectBoss2::Hurt() { BossPattern::Hurt(*this); }
void ObjectBoss2::Dead() { BossPattern::Dead(*this); }
void ObjectBoss2::OnDead() { BossPattern::Remove(*this); }

void ObjectBoss2::Update() {
  rh::GameObject* ball = m_ball.get();
  // Facing follows the ball only during a leap; on the ground the boss keeps the last one.
  if (!ball || m_dead || !m_jumping) return;
  const bool ballRight = ball->transform()->position().x > transform()->position().x;
  transform()->SetLocalScale({ballRight ? -1.0f : 1.0f, 1, 1});
}

rh::Routine ObjectBoss2::StartBoss() {
  BossPattern::Play(m_animation.get(), ANIM_IDLE, true);
  co_await rh::Wait(2);
  StartCoroutine(Jump());
}

rh::Routine ObjectBoss2::Jump() {
  m_effectStun->SetActive(false);
  BossPattern::Play(m_animation.get(), ANIM_IDLE, true);
  co_await rh::Wait(1);
  BossPattern::Play(m_animation.get(), ANIM_JUMP, false);
  rh::Transform* t = transform();
  const rh::Vec3 p = t->position();
  const float ballX = m_ball.get() ? m_ball->transform()->position().x : p.x;
  // Set before WaitingAlert starts, which places the marker from it.
  m_targetX = p.x + BossPattern::StepTowards(p.x, ballX);
  rh::Ref<ObjectBoss2> self(this);
  BossPattern::JumpTo(t, {m_targetX, p.y, 0}, 20, m_timeJump, [self] {
    if (ObjectBoss2* b = self.get()) b->OnJumpComplete();
  });
  GameController::ShakeCamera();
  StartCoroutine(WaitingAlert());
  m_jumping = true;
}

rh::Routine ObjectBoss2::WaitingAlert() {
  // With m_timeJump at 4 the marker shows 2 seconds into the leap, and OnJumpComplete hides it at
  // landing.
  co_await rh::Wait(m_timeJump * 0.5f);
  m_alert->transform()->SetPosition({m_targetX, m_basePosY + 3, 0});
  m_alert->SetActive(true);
}

void ObjectBoss2::OnJumpComplete() {
  m_jumping = false;
  m_alert->SetActive(false);
  GameController::ShakeCamera();
  BossPattern::Play(m_animation.get(), ANIM_ATTACK, false);
}

void ObjectBoss2::OnAnimEvent(rh::TrackEntry& entry, const rh::AnimationEvent& e) {
  // Both names must match, so the same event in another animation fires nothing.
  if (e.name == EVENT_ATTACK && entry.animationName() == ANIM_ATTACK) Fire();
}

void ObjectBoss2::Fire() {
  rh::GameObject* bullet = rh::Instantiate(m_bullet, transform()->parent());
  if (!bullet) return;
  // Damage and speed are handed over before the bullet is switched on.
  if (auto* fire = bullet->GetComponent<ObjectMonsterFireBullet>()) fire->Init(m_damage, m_bulletSpeed);
  bullet->SetActive(true);
}

rh::Routine ObjectBoss2::StartStun() {
  m_effectStun->SetActive(true);
  BossPattern::Play(m_animation.get(), ANIM_STUN, true);
  co_await rh::Wait(m_timeStun);
  StartCoroutine(Jump());
}

void ObjectBoss2::OnAnimComplete(rh::TrackEntry& entry) {
  const std::string& name = entry.animationName();
  // The attack is played unlooped after each landing, and its end opens the stun; a hit cuts back
  // to Jump, which hides the stun marker.
  if (name == ANIM_ATTACK) StartCoroutine(StartStun());
  else if (name == ANIM_HIT) StartCoroutine(Jump());
  else if (name == ANIM_DEAD) OnDead();
}
