#pragma once
// The spore-cannon's top, a trigger on its cap: the ball coming into it kills the cannon.
#include "enemies/monsters/MonsterZones.h"
#include "enemies/monsters/ObjectMonsterFire.h"

class ObjectMonsterFireTop : public StompZone<ObjectMonsterFire> {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterFireTop)
};
