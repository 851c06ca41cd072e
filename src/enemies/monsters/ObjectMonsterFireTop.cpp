/*
 * Registers the cannon's stomp zone, which has no fields; StompZone supplies its behaviour.
 */
#include "enemies/monsters/ObjectMonsterFireTop.h"

#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectMonsterFireTop);
