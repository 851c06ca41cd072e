/*
 * Registers the zone through which the ball calls ObjectMonsterFly1::Dead.
 */
#include "enemies/monsters/ObjectMonsterFly1Child.h"

#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectMonsterFly1Child);
