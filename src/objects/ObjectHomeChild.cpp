/*
 * Turns the ball's entry into and exit from this trigger into true and false on the static
 * ObjectHome::areaEvent, so it needs no reference to the home; other colliders are ignored.
 */
#include "objects/ObjectHomeChild.h"

#include "core/GameConstant.h"
#include "objects/ObjectHome.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectHomeChild);

namespace {
bool IsBall(rh::Collider2D* other) {
  return other && other->IsAlive() && other->gameObject() && other->gameObject()->tag() == GameConstant::TAG_PLAYER;
}
}  // namespace

void ObjectHomeChild::OnTriggerEnter2D(rh::Collider2D* other) {
  if (IsBall(other)) ObjectHome::areaEvent.Raise(true);
}

void ObjectHomeChild::OnTriggerExit2D(rh::Collider2D* other) {
  if (IsBall(other)) ObjectHome::areaEvent.Raise(false);
}
