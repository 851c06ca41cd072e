/*
 * Registers the bobber's hurting zone as a component without listed fields.
 */
#include "enemies/monsters/ObjectMonsterMoveUpDownChild.h"

#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectMonsterMoveUpDownChild);
