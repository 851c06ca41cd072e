#pragma once
// The walker's hurting zone, a trigger on a child of the walker: the ball coming into it loses
// the walker's damage, unless the walker is dead or dying.
#include "enemies/monsters/MonsterZones.h"
#include "enemies/monsters/ObjectMonsterMoveFlat.h"

class ObjectMonsterMoveFlatChild : public HurtZone<ObjectMonsterMoveFlat> {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterMoveFlatChild)
};
