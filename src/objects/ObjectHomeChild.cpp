/*
 * Turns the ball's entry and exit into areaEvent true and false; the event is static, so no
 * reference to the home is needed.
 */
#include "objects/ObjectHomeChild.h"

#include "objects/ObjectHome.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"

RH_REGISTER_COMPONENT(ObjectHomeChild);

void ObjectHomeChild::OnTriggerEnter2D(rh::Collider2D* other) {
  if (IsBall(other)) ObjectHome::areaEvent.Raise(true);
}

void ObjectHomeChild::OnTriggerExit2D(rh::Collider2D* other) {
  if (IsBall(other)) ObjectHome::areaEvent.Raise(false);
}
