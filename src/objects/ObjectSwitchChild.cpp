/*
 * Calls Reset on a ball that touches the lever's arm: during contact if the ball is under its own
 * parent, and at the end of contact if it is under the arm.
 */
#include "objects/ObjectSwitchChild.h"

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"
#include "play/Player.h"

RH_REGISTER_COMPONENT(ObjectSwitchChild);

void ObjectSwitchChild::OnCollisionStay2D(const rh::Collision2D& collision) {
  Player* ball = BallPlayer(collision.collider);
  if (ball && ball->transform()->parent() == ball->parent.get()) ball->Reset();
}

void ObjectSwitchChild::OnCollisionExit2D(const rh::Collision2D& collision) {
  Player* ball = BallPlayer(collision.collider);
  if (ball && ball->transform()->parent() == transform()) ball->Reset();
}
