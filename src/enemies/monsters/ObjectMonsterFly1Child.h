#pragma once
// The bat's stomp zone, a trigger on its head: the ball coming into it kills the bat.
#include "enemies/monsters/MonsterZones.h"
#include "enemies/monsters/ObjectMonsterFly1.h"

class ObjectMonsterFly1Child : public StompZone<ObjectMonsterFly1> {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterFly1Child)
};
