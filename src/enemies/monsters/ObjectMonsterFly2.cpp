/*
 * Registers a flier that adds nothing to MonsterFlier's own behaviour.
 */
#include "enemies/monsters/ObjectMonsterFly2.h"

#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectMonsterFly2, RH_FIELD(m_path), RH_FIELD(m_moveTime), RH_FIELD(m_healthReduce));
