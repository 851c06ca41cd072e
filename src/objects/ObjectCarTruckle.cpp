/*
 * Turns left and right input into a target for the trolley and eases the trolley towards it. A
 * ball's contact boards it, locks its own movement and subscribes the steering; losing the last
 * contact releases it and drops the subscriptions. Steering only moves m_target, and LateUpdate
 * does the actual motion while m_start is set.
 */
#include "objects/ObjectCarTruckle.h"

#include "objects/ObjectCar.h"
#include "objects/Riders.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "play/BallRules.h"
#include "play/InputController.h"
#include "play/Player.h"

RH_REGISTER_COMPONENT(ObjectCarTruckle, RH_FIELD_REQUIRED(m_truckle), RH_FIELD_REQUIRED(m_line),
                      RH_FIELD_REQUIRED(m_wheelLeft), RH_FIELD_REQUIRED(m_wheelRight));

void ObjectCarTruckle::Awake() {
  // The authored place is the left limit of travel; an equal target keeps the trolley still until
  // the first steering.
  m_target = m_startPos = m_truckle->localPosition();
  m_start = false;
}

void ObjectCarTruckle::OnCollisionEnter2D(const rh::Collision2D& collision) {
  Player* ball = BallPlayer(collision.collider);
  if (!ball || m_start) return;
  // When Board declines, nothing has been locked or subscribed yet, and a later contact can try
  // again.
  if (!Board(transform(), collision.collider)) return;
  ball->LockMove();
  controls_.Clear();
  controls_.Add(InputController::leftAction, this, &ObjectCarTruckle::OnLeft);
  controls_.Add(InputController::rightAction, this, &ObjectCarTruckle::OnRight);
  m_start = true;
}

// The cabin is several colliders (floor and walls): the ball has left when it touches none.
void ObjectCarTruckle::OnCollisionExit2D(const rh::Collision2D& collision) {
  if (!m_start || !BallPlayer(collision.collider)) return;
  const rh::Rigidbody2D* cabin = collision.otherRigidbody;
  if (cabin && cabin->IsTouching(collision.collider)) return;
  Release(transform(), collision.collider);
  controls_.Clear();
  m_start = false;
}

void ObjectCarTruckle::OnLeft() {
  m_target.x -= STEP;
  Clamp();
}

void ObjectCarTruckle::OnRight() {
  m_target.x += STEP;
  Clamp();
}

void ObjectCarTruckle::Clamp() {
  // A rail 10 wide leaves 7.7 of travel, so a start at x = 1 limits the target to 1 through 8.7.
  const float travel = m_line->size.x - ObjectCar::CABIN_LENGTH;
  if (m_target.x < m_startPos.x) m_target = m_startPos;
  if (m_target.x > m_startPos.x + travel) m_target = m_startPos + rh::Vec3{travel, 0, 0};
}

// After every other per-frame move, so the trolley follows this frame's steering.
void ObjectCarTruckle::LateUpdate() {
  // Once the ball is off, the trolley stops even short of m_target, which is kept and pursued
  // again on the next ride.
  if (!m_start) return;
  rh::Transform* truckle = m_truckle.get();
  m_lastPosX = truckle->localPosition().x;
  truckle->SetLocalPosition(rh::Lerp(truckle->localPosition(), m_target, FOLLOW));
  const float dx = truckle->localPosition().x - m_lastPosX;
  TurnWheel(m_wheelLeft.get(), dx);
  TurnWheel(m_wheelRight.get(), dx);
}

// A twentieth of the way to 2000 degrees per unit travelled: -100 degrees per unit.
void ObjectCarTruckle::TurnWheel(rh::Transform* wheel, float dx) {
  const float z = wheel->localEulerZ();
  wheel->SetLocalRotation(rh::Lerp(z, z - 2000 * dx, FOLLOW));
}
