#pragma once
// The wasp's stomp zone, a trigger on its head: the ball coming into it kills the wasp.
#include "enemies/monsters/MonsterZones.h"
#include "enemies/monsters/ObjectMonsterFly3.h"

class ObjectMonsterFly3Child : public StompZone<ObjectMonsterFly3> {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterFly3Child)
};
