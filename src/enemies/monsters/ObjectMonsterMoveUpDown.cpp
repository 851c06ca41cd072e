/*
 * Start records the monster's local height and starts an endless yoyo tween on it; each tween
 * update calls OnMonsterUpdate, which sizes the thread from the distance to that height.
 */
#include "enemies/monsters/ObjectMonsterMoveUpDown.h"

#include <cmath>

#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"

RH_REGISTER_COMPONENT(ObjectMonsterMoveUpDown, RH_FIELD(m_range), RH_FIELD(m_moveTime), RH_FIELD(m_healthReduce),
                      RH_FIELD_REQUIRED(m_monster), RH_FIELD_REQUIRED(m_line));

void ObjectMonsterMoveUpDown::Start() {
  m_startPosY = m_monster->localPosition().y;
  // The tween is on the monster's transform, so its callback holds a Ref and does nothing once the
  // bobber is gone.
  rh::Ref<ObjectMonsterMoveUpDown> self(this);
  rh::DOLocalMoveY(m_monster.get(), m_startPosY - m_range, m_moveTime)
      .SetEase(rh::Ease::OutQuad)
      .SetLoops(-1, rh::LoopType::Yoyo)
      .OnUpdate([self] {
        if (ObjectMonsterMoveUpDown* bobber = self.get()) bobber->OnMonsterUpdate();
      });
}

void ObjectMonsterMoveUpDown::OnMonsterUpdate() {
  rh::SpriteRenderer* line = m_line.get();
  const rh::Transform* monster = m_monster.get();
  if (!line || !monster) return;
  // Started at 3 and now at -7: 10 + 1 = 11.
  line->size = {line->size.x, std::fabs(monster->localPosition().y - m_startPosY) + 1};
}

void ObjectMonsterMoveUpDown::OnDestroy() {
  if (rh::Transform* monster = m_monster.get()) rh::KillTweens(monster);
}
