/*
 * Starts the path flight when the flier starts, ends it when the flier goes, and hurts the ball on
 * entry unless IsDead() says otherwise.
 */
#include "enemies/monsters/MonsterFlier.h"

#include "enemies/monsters/MonsterKit.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "play/BallRules.h"

void MonsterFlier::UpdatePath(rh::Vec3 value, int index) {
  // An index outside the path is ignored; the path never grows here.
  if (index >= 0 && index < static_cast<int>(m_path.size())) m_path[static_cast<size_t>(index)] = value;
}

void MonsterFlier::Start() { FlyAlongPath(transform(), m_path, m_moveTime); }

void MonsterFlier::StopFlight() { rh::KillTweens(transform()); }

void MonsterFlier::OnDestroy() { StopFlight(); }

void MonsterFlier::OnTriggerEnter2D(rh::Collider2D* other) {
  if (!IsDead() && IsBall(other)) HurtBall(m_healthReduce);
}
