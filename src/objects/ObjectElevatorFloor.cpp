/*
 * Passes each collider staying in the floor's trigger to Board, and each one leaving to Release.
 */
#include "objects/ObjectElevatorFloor.h"

#include "objects/Riders.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectElevatorFloor);

void ObjectElevatorFloor::OnTriggerStay2D(rh::Collider2D* other) { Board(transform(), other); }
void ObjectElevatorFloor::OnTriggerExit2D(rh::Collider2D* other) { Release(transform(), other); }
