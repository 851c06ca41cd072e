/*
 * Runs the spider's cycle over two nodes: the boss's own transform slides along the ceiling, while
 * the skeleton's child transform goes down and up. Move, Fall, StartStun and Climb follow one
 * another, the tweens starting the next coroutine when they finish. m_basePosY, the ceiling
 * height, serves both the thread's length and the stones' start. Since tweens belong to a node,
 * stopping the boss means killing them on both.
 */
#include "enemies/bosses/ObjectBoss4.h"

#include <algorithm>
#include <cmath>

#include "core/BoostItemFields.h"
#include "enemies/bosses/ObjectBoss4Stone.h"
#include "platform/scene/FieldIO.h"

// Listed in full, with the skeleton stored as m_monster; m_animation is just a reference to it.
RH_REGISTER_COMPONENT(ObjectBoss4, RH_FIELD(m_healthPoint), RH_FIELD(m_damage), RH_FIELD(m_hitDamage),
                      RH_FIELD(m_timeStun), RH_FIELD(m_itemDamage), RH_FIELD(m_itemHealth), RH_FIELD_REQUIRED(m_monster),
                      RH_FIELD_REQUIRED(m_effectStun), RH_FIELD_REQUIRED(m_avatar), RH_FIELD_REQUIRED(m_collider),
                      RH_FIELD_REQUIRED(m_effectDead), RH_FIELD(m_moveSpeed), RH_FIELD(m_maxFallLength),
                      RH_FIELD(m_timeFall), RH_FIELD_REQUIRED(m_line), RH_FIELD_REQUIRED(m_alerts),
                      RH_FIELD_REQUIRED(m_stones));

void ObjectBoss4::Awake() {
  pattern_.Listen(*this);
  m_basePosY = transform()->position().y;
}

void ObjectBoss4::Start() { pattern_.Begin(*this); }

void ObjectBoss4::OnDestroy() {
  pattern_.End(*this);
  // The body's tweens are on a separate node and need their own kill.
  if (rh::Transform* body = Body()) rh::KillTweens(body);
}

void ObjectBoss4::Init() {
  pattern_.Init(*this);
  // Markers and stones stay where they are put while the boss runs.
  rh::Transform* home = transform()->parent();
  // A marker and a stone make a pair; with 3 markers and 2 stones only the first 2 of each are
  // moved.
  const size_t n = std::min(m_alerts.size(), m_stones.size());
  for (size_t i = 0; i < n; ++i) {
    if (ObjectBoss4Stone* s = m_stones[i].get()) s->transform()->SetParent(home, true);
    if (rh::GameObject* a = m_alerts[i].get()) a->transform()->SetParent(home, true);
  }
  ActiveAlert(false);
  ActiveStone(false);
}

void ObjectBoss4::OnReady() { pattern_.Announce(*this); }
void ObjectBoss4::OnUseBoostItem(BoostItem item) { BossPattern::UseBoost(*this, item); }
void ObjectBoss4::OnReadyPlay() { pattern_.BeginFight(*this); }
void ObjectBoss4::Hurt() { BossPattern::Hurt(*this); }
void ObjectBoss4::OnDead() { BossPattern::Remove(*this); }

rh::Transform* ObjectBoss4::Body() const {
  rh::SkeletonAnimation* monster = m_monster.get();
  return monster ? monster->transform() : nullptr;
}

void ObjectBoss4::KillMoves() {
  rh::KillTweens(transform());
  if (rh::Transform* body = Body()) rh::KillTweens(body);
}

void ObjectBoss4::OnFinish() {
  if (m_dead) return;
  BossPattern::Freeze(*this);
  KillMoves();  // frozen where it is, even halfway down its thread
}

// Nothing of its moves outlives a stop; StartBoss climbs first if it was stopped low.
void ObjectBoss4::OnResumePlayer() { pattern_.Resume(*this, false); }

void ObjectBoss4::Dead() {
  BossPattern::Dead(*this);
  // Its stones go with it: none lies about to hurt the ball after the fight.
  ActiveStone(false);
  for (auto& ref : m_stones)
    if (ObjectBoss4Stone* s = ref.get()) s->Disarm();
}

void ObjectBoss4::ActiveAlert(bool active) {
  for (auto& ref : m_alerts)
    if (rh::GameObject* a = ref.get()) a->SetActive(active);
}

void ObjectBoss4::ActiveStone(bool active) {
  for (auto& ref : m_stones)
    if (ObjectBoss4Stone* s = ref.get()) s->gameObject()->SetActive(active);  // hidden, it stops
}

rh::Routine ObjectBoss4::StartBoss() {
  BossPattern::Play(m_monster.get(), ANIM_IDLE, true);
  co_await rh::Wait(2);
  // A fight taken up again after a revive may find the body still down its thread.
  rh::Transform* body = Body();
  // Local y 0 is the top of the thread, so a body stopped at -2 climbs first; Move expects it at
  // the ceiling.
  if (body && body->localPosition().y < 0) StartCoroutine(Climb());
  else StartCoroutine(Move());
}

rh::Routine ObjectBoss4::WaitingAlert() {
  co_await rh::Wait(0.5f);
  ActiveAlert(true);
}

rh::Routine ObjectBoss4::Move() {
  m_effectStun->SetActive(false);
  BossPattern::Play(m_monster.get(), ANIM_IDLE, true);
  // Runs alongside the one-second wait below: the markers light at 0.5 seconds, the run starts at
  // 1, and Fall puts them out.
  StartCoroutine(WaitingAlert());
  co_await rh::Wait(1);
  BossPattern::Play(m_monster.get(), ANIM_MOVE, true);
  rh::Transform* t = transform();
  const float x = t->position().x;
  const float dx = BossPattern::StepTowards(x, m_ball.get() ? m_ball->transform()->position().x : x);
  m_targetX = x + dx;
  rh::Ref<ObjectBoss4> self(this);
  // The pace is constant: a step of -4.5 at speed 3 takes 1.5 seconds. m_moveSpeed must be above
  // 0.
  rh::DOMoveX(t, m_targetX, std::fabs(dx) / m_moveSpeed).SetEase(rh::Ease::Linear).OnComplete([self] {
    if (ObjectBoss4* b = self.get()) b->StartCoroutine(b->Fall());
  });
}

rh::Routine ObjectBoss4::Fall() {
  ActiveAlert(false);
  // The stones drop a second before the body starts down, and take their x from the markers just
  // hidden.
  StoneFall();
  BossPattern::Play(m_monster.get(), ANIM_IDLE, true);
  co_await rh::Wait(1);
  BossPattern::Play(m_monster.get(), ANIM_FALL, true);
  MoveBody(-m_maxFallLength, &ObjectBoss4::StartStun);
}

rh::Routine ObjectBoss4::StartStun() {
  m_effectStun->SetActive(true);
  BossPattern::Play(m_monster.get(), ANIM_STUN, true);
  co_await rh::Wait(m_timeStun);
  StartCoroutine(Climb());
}

rh::Routine ObjectBoss4::Climb() {
  // Climb is reached after a full stun, after a hit and when a fight resumes low down, so it hides
  // the stun marker itself.
  m_effectStun->SetActive(false);
  BossPattern::Play(m_monster.get(), ANIM_IDLE, true);
  co_await rh::Wait(1);
  BossPattern::Play(m_monster.get(), ANIM_CLIMB, true);
  MoveBody(0, &ObjectBoss4::Move);
}

// The body down or up its thread (the tweening facility's default ease), the thread following.
void ObjectBoss4::MoveBody(float y, rh::Routine (ObjectBoss4::*then)()) {
  // The coroutine in then starts on arrival: StartStun at the bottom, Move at the top. The time is
  // m_timeFall whatever the distance, so a climb from halfway is slower, not shorter.
  rh::Ref<ObjectBoss4> self(this);
  rh::DOLocalMoveY(Body(), y, m_timeFall)
      .OnUpdate([self] {
        if (ObjectBoss4* b = self.get()) b->OnMonsterUpdate();
      })
      .OnComplete([self, then] {
        if (ObjectBoss4* b = self.get()) b->StartCoroutine((b->*then)());
      });
}

void ObjectBoss4::OnMonsterUpdate() {
  rh::SpriteRenderer* line = m_line.get();
  rh::Transform* body = Body();
  if (!line || !body) return;
  // Only the height changes: a body 4.5 below the ceiling gives 5.5, and one at the top still
  // leaves 1.
  line->size = {line->size.x, std::fabs(body->position().y - m_basePosY) + 1};
}

void ObjectBoss4::StoneFall() {
  const size_t n = std::min(m_alerts.size(), m_stones.size());
  for (size_t i = 0; i < n; ++i) {
    ObjectBoss4Stone* stone = m_stones[i].get();
    rh::GameObject* alert = m_alerts[i].get();
    if (!stone || !alert) continue;
    // With the ceiling at 5 a stone starts at 4.2.
    stone->transform()->SetPosition({alert->transform()->position().x, m_basePosY - kStoneDrop, 0});
    stone->gameObject()->SetActive(true);
    stone->Init();
  }
}

void ObjectBoss4::OnAnimComplete(rh::TrackEntry& entry) {
  const std::string& name = entry.animationName();
  // A hit is taken while the body hangs low, so the way back is through Climb, not Move.
  if (name == ANIM_HIT) StartCoroutine(Climb());
  else if (name == ANIM_DEAD) OnDead();
}
