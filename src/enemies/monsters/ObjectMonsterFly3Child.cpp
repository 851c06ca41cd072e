/*
 * Registers the zone through which the ball calls ObjectMonsterFly3::Dead.
 */
#include "enemies/monsters/ObjectMonsterFly3Child.h"

#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectMonsterFly3Child);
