#pragma once
// The bobber's hurting zone, a trigger under its moving node: the ball coming into it loses the
// bobber's damage, every time (the bobber never dies).
#include "enemies/monsters/MonsterZones.h"
#include "enemies/monsters/ObjectMonsterMoveUpDown.h"

class ObjectMonsterMoveUpDownChild : public HurtZone<ObjectMonsterMoveUpDown> {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterMoveUpDownChild)
};
