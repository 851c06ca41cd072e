#pragma once
// The ghost: a path flier that cannot be killed; its zone always hurts (MonsterFlier).
#include "enemies/monsters/MonsterFlier.h"

class ObjectMonsterFly2 : public MonsterFlier {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterFly2)
};
