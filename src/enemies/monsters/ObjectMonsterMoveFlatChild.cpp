/*
 * Registers the walker's hurting zone as a component without listed fields.
 */
#include "enemies/monsters/ObjectMonsterMoveFlatChild.h"

#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectMonsterMoveFlatChild);
