/*
 * Pushes a body towards the ball and hurts the ball while it stays in contact. Start looks up the
 * ball and the body once for FixedUpdate to use. Entering costs health at once; staying keeps a
 * single delayed hit pending through m_timer, and leaving cancels it.
 */
#include "enemies/monsters/ObjectMonsterFollow.h"

#include "core/GameConstant.h"
#include "objects/Riders.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "play/BallRules.h"

RH_REGISTER_COMPONENT(ObjectMonsterFollow, RH_FIELD(m_force), RH_FIELD(m_healthReduce), RH_FIELD(m_timeWaitToHit));
RH_RIDER_KIND(ObjectMonsterFollow, GameConstant::TAG_MONSTER_MOVE_GROUND);

void ObjectMonsterFollow::Start() {
  m_timer = {};
  parent = rh::Ref<rh::Transform>(transform()->parent());
  m_scale = transform()->localScale();
  m_rigidbody = rh::Ref<rh::Rigidbody2D>(GetComponent<rh::Rigidbody2D>());
  rh::GameObject* ball = FindBall(gameObject()->scene());
  m_player = rh::Ref<rh::Transform>(ball ? ball->transform() : nullptr);
}

void ObjectMonsterFollow::FixedUpdate() {
  const rh::Transform* ball = m_player.get();
  rh::Rigidbody2D* body = m_rigidbody.get();
  // A scene without a ball, or an object without a body, leaves the chaser unpushed.
  if (!ball || !body) return;
  const float push = static_cast<float>(m_force);
  // Only the side counts, not the distance: ball at x = 3 and chaser at 5 give -2, so with m_force
  // 80 the push is -80.
  body->AddForce({ball->position().x - transform()->position().x < 0 ? -push : push, 0});
}

void ObjectMonsterFollow::OnTriggerEnter2D(rh::Collider2D* other) {
  if (IsBall(other)) HurtBall(m_healthReduce);
}

void ObjectMonsterFollow::OnTriggerStay2D(rh::Collider2D* other) {
  // Stay contacts repeat, so the timer check keeps them from piling up routines.
  if (IsBall(other) && !m_timer.IsRunning()) m_timer = StartCoroutine(ReduceHealth());
}

void ObjectMonsterFollow::OnTriggerExit2D(rh::Collider2D* other) {
  if (!IsBall(other)) return;
  StopCoroutine(m_timer);
  m_timer = {};
}

rh::Routine ObjectMonsterFollow::ReduceHealth() {
  co_await rh::Wait(m_timeWaitToHit);
  HurtBall(m_healthReduce);
  // Each routine deals one hit; clearing the handle lets the next stay contact start another wait.
  m_timer = {};
}

void ObjectMonsterFollow::Reset() {
  if (rh::Transform* home = parent.get()) transform()->SetParent(home, true);
  // Set after the change of parent, which can alter the local scale to keep the world placement.
  transform()->SetLocalScale(m_scale);
  if (rh::Rigidbody2D* body = m_rigidbody.get()) body->SetInterpolation(rh::RigidbodyInterpolation2D::Interpolate);
}
