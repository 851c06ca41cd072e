/*
 * Passes a live collider's exit from the sensor on to the teleport's RemoveIgnore, which lets that
 * object enter again.
 */
#include "objects/ObjectTeleportChild.h"

#include "objects/ObjectTeleport.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectTeleportChild, RH_FIELD_REQUIRED(m_teleport));

void ObjectTeleportChild::OnTriggerExit2D(rh::Collider2D* other) {
  if (other && other->IsAlive()) m_teleport->RemoveIgnore(other->gameObject());
}
