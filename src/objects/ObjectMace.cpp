/*
 * Runs an endless cycle on one reusable tween and two waiting coroutines: WaitAtTop, Drop,
 * Arrived, WaitOnFloor, the tween played backwards, BackAtTop, and WaitAtTop again. Start measures
 * the drop and begins the first wait. The trigger handlers only switch m_shake, which Arrived
 * reads at each impact.
 */
#include "objects/ObjectMace.h"

#include <cmath>

#include "core/GameConstant.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/tween/TransformTweens.h"
#include "play/BallRules.h"
#include "play/GameController.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectMace, RH_FIELD(m_timeWaitStart), RH_FIELD(m_timeMove), RH_FIELD(m_timeWaitEnd),
                      RH_FIELD(m_healthReduce), RH_FIELD_REQUIRED(m_body), RH_FIELD_REQUIRED(m_line),
                      RH_FIELD(m_layer));

void ObjectMace::Awake() {
  m_shake = false;
  // Half the box's world width: a size of 4 at x scale -1.5 gives 4 * 1.5 / 2 = 3. The abs keeps a
  // mirrored mace's range positive.
  if (auto* zone = GetComponent<rh::BoxCollider2D>())
    m_range = zone->size().x * std::abs(transform()->lossyScale().x) / 2;
}

// The floor is looked for once the whole level exists (it may come later in the level's file).
void ObjectMace::Start() {
  // Taken before the head first moves, since ResizeChain measures from it.
  m_startPos = m_body->position().xy();
  const rh::RaycastHit2D floor = rh::Physics2D::RaycastAlong(m_body.get(), {0, -1}, rh::kInfinity, m_layer);
  if (!floor) return;
  m_endPos = floor.point;
  StartCoroutine(WaitAtTop());
}

rh::Routine ObjectMace::WaitAtTop() {
  co_await rh::Wait(m_timeWaitStart);
  Drop();
  StartChainSound();
}

void ObjectMace::Drop() {
  // SetAutoKill(false) keeps the tween after its first run, so later drops replay it instead of
  // building another.
  if (m_tween.IsActive()) {
    m_tween.PlayForward();
    return;
  }
  rh::Ref<ObjectMace> self(this);
  // Wraps a step so that it is skipped if the mace is gone when the tween calls it.
  auto with = [self](void (ObjectMace::*step)()) {
    return [self, step] {
      if (ObjectMace* m = self.get()) (m->*step)();
    };
  };
  m_tween = rh::DOMove(m_body.get(), {m_endPos.x, m_endPos.y, 0}, m_timeMove)
                .SetEase(rh::Ease::InQuint)
                .SetAutoKill(false)
                .OnUpdate(with(&ObjectMace::ResizeChain))
                .OnComplete(with(&ObjectMace::Arrived))
                .OnRewind(with(&ObjectMace::BackAtTop));
}

void ObjectMace::ResizeChain() {
  const rh::Vec2 head = m_body->position().xy();
  // The head's distance from its rest position: 0 at the top, 3 after moving from (1, 5) to (1,
  // 2).
  const float length = std::hypot(head.x - m_startPos.x, head.y - m_startPos.y);
  m_line->size = {m_line->size.x, length};
}

void ObjectMace::Arrived() {
  if (m_shake) GameController::ShakeCamera();
  StartCoroutine(WaitOnFloor());
  StopChainSound();
  rh::GameObject* impact =
      SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_MACE, m_range, false, transform()->position().xy());
  // The sound starts at the mace's own position, so it is moved to where the head struck.
  if (impact) impact->transform()->SetPosition(m_body->position());
}

rh::Routine ObjectMace::WaitOnFloor() {
  co_await rh::Wait(m_timeWaitEnd);
  StartChainSound();
  // Reaching the start again fires OnRewind, and so BackAtTop, which begins the next cycle.
  m_tween.PlayBackwards();
}

void ObjectMace::BackAtTop() {
  StartCoroutine(WaitAtTop());
  StopChainSound();
}

void ObjectMace::StartChainSound() {
  // One loop at a time: a second start would lose the reference StopChainSound needs to end the
  // first.
  if (m_sound) return;
  m_sound = rh::Ref<rh::GameObject>(
      SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_DOOR_SWITCH, m_range, true, transform()->position().xy()));
}

void ObjectMace::StopChainSound() {
  if (rh::GameObject* s = m_sound.get()) rh::Destroy(s);
  m_sound.reset();
}

void ObjectMace::OnTriggerEnter2D(rh::Collider2D* other) {
  if (IsBall(other)) m_shake = true;
}

void ObjectMace::OnTriggerExit2D(rh::Collider2D* other) {
  if (IsBall(other)) m_shake = false;
}
