/*
 * Turns input events into torque, velocity and jump force on the ball's body. Each FixedUpdate
 * sorts what lies under the ball into m_state, and the input handlers read that state to decide
 * what they may do. Stop takes the body out of the simulation and suspends the ground check until
 * Resume.
 */
#include "play/CharacterController2D.h"

#include <algorithm>

#include "core/GameConstant.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/time/Time.h"
#include "play/GameController.h"
#include "play/InputController.h"
#include "services/SoundManager.h"

template <>
struct rh::EnumNames<CharacterController2D::State> {
  static const std::vector<std::pair<const char*, CharacterController2D::State>>& Get() {
    static const std::vector<std::pair<const char*, CharacterController2D::State>> n = {
        {"Ground", CharacterController2D::State::Ground},
        {"Air", CharacterController2D::State::Air},
        {"Free", CharacterController2D::State::Free}};
    return n;
  }
};

RH_REGISTER_COMPONENT(CharacterController2D, RH_FIELD(m_torque), RH_FIELD(m_maxVelocity), RH_FIELD(m_jumpForce),
                      RH_FIELD(m_maxForceVelocityY), RH_FIELD(m_groundLayer), RH_FIELD(m_physicLayer),
                      RH_FIELD_REQUIRED(m_collider), RH_FIELD_REQUIRED(m_body));

void CharacterController2D::Awake() {
  subs_.Add(InputController::leftAction, this, &CharacterController2D::OnMoveLeft);
  subs_.Add(InputController::rightAction, this, &CharacterController2D::OnMoveRight);
  subs_.Add(InputController::jumpAction, this, &CharacterController2D::OnJump);
  subs_.Add(InputController::releaseMove, this, &CharacterController2D::OnReleaseMove);
  subs_.Add(GameController::stopPlayerEvent, this, &CharacterController2D::Stop);
  subs_.Add(GameController::resumePlayerEvent, this, &CharacterController2D::Resume);
}

void CharacterController2D::CheckGrounded() {
  rh::Rigidbody2D& body = *m_body;
  // Free is the result when neither test below succeeds; ground is tried before loose objects.
  m_state = State::Free;
  const rh::Bounds2D b = m_collider->bounds();
  const rh::Vec2 c = b.center;
  const float r = b.extents.y;
  const rh::Vec2 down{0, -1};
  // The circle finds contact across the ball's width, and the ray then finds the collider under
  // its centre. On a slope that point lies farther away than r, hence the extra 0.25: a radius of
  // 0.5 reaches 0.75, enough for about 48 degrees. Past a ledge the ray can miss, and the ball is
  // then not on ground.
  if (rh::Physics2D::CircleCast(c, r, down, 0.05f, m_groundLayer)) {
    rh::RaycastHit2D hit = rh::Physics2D::Raycast(c, down, r + 0.25f, m_groundLayer);
    if (hit) {
      const std::string& tag = hit.collider->gameObject()->tag();
      const bool passThrough = tag == GameConstant::TAG_CLOUD || tag == GameConstant::TAG_PRESS ||
                               tag == GameConstant::TAG_ELEVATOR;
      // A ball moving up through one of these does not count as standing on it, so it cannot start
      // another jump from inside.
      if (!(passThrough && body.velocity().y > 0)) {
        m_state = State::Ground;
        GameController::UpdateTargetYCamera(body.position().y);
        return;
      }
    }
  }
  if (rh::Physics2D::Raycast(c, down, r + 0.01f, m_physicLayer)) {
    // Despite its name, Air means that the ball rests on an object of m_physicLayer; Free is the
    // state with nothing below.
    m_state = State::Air;
    GameController::UpdateTargetYCamera(body.position().y);
  }
}

void CharacterController2D::FixedUpdate() {
  if (m_stop) return;
  rh::Rigidbody2D& body = *m_body;
  CheckGrounded();
  rh::Vec2 v = body.velocity();
  // Just after take-off the ground check can still report Ground, so m_jumping keeps blocking a
  // second jump. It is dropped once the ball is Free and either falls or is more than 0.1 from the
  // take-off height: a jump from y = 1 ends the block above 1.1.
  if (m_state == State::Free) {
    if (v.y < 0) {
      m_jumping = false;
    } else if (std::fabs(body.position().y - m_lastJumpY) > 0.1f) {
      m_jumping = false;
    }
  }
  // Only upward speed is capped; falling speed is left to physics.
  if (v.y > m_maxForceVelocityY) body.SetVelocity({v.x, m_maxForceVelocityY});
}

void CharacterController2D::Move(float move) {
  rh::Rigidbody2D& body = *m_body;
  if (m_state == State::Air || m_state == State::Ground) {
    // Torque builds up by a tenth of the remaining gap per call: with m_torque at 100 it goes 0,
    // 10, 19. The minus sign makes a move to the right roll the ball clockwise.
    m_currentTorque = rh::Lerp(m_currentTorque, m_torque, TORQUE_SMOOTHING);
    body.AddTorque(-m_currentTorque * move);
  }
  if (m_state == State::Air) return;  // on a loose object the ball only rolls
  const rh::Vec2 v = body.velocity();
  float target;
  if (m_state == State::Ground) {
    // With a limit of 20, a ball at 19 moving right aims for 21 and is held to 20. In Free the
    // step is smaller but the limit is half as high again, 30.
    target = v.x + 2 * move;
    target = move > 0 ? std::min(target, m_maxVelocity) : std::max(target, -m_maxVelocity);
  } else {
    target = v.x + 1.5f * move;
    target = move > 0 ? std::min(target, 1.5f * m_maxVelocity) : std::max(target, -1.5f * m_maxVelocity);
  }
  // The current and target y are equal, so the smoothing changes only the horizontal speed.
  const rh::Vec3 next = rh::SmoothDamp({v.x, v.y, 0}, {target, v.y, 0}, m_velocity, MOVEMENT_SMOOTHING, rh::Time::deltaTime());
  body.SetVelocity({next.x, next.y});
}

void CharacterController2D::OnReleaseMove() {
  m_currentTorque = 0;
  if (m_state == State::Ground) m_velocity = {0, 0, 0};
}

void CharacterController2D::Jump() {
  rh::Rigidbody2D& body = *m_body;
  if (m_state == State::Free || m_jumping) return;
  SoundManager::PlaySound(GameConstant::AUDIO_BALL_JUMP, false, false);
  // Setting Free here refuses another jump event that arrives before the next physics step.
  m_state = State::Free;
  m_jumping = true;
  m_lastJumpY = body.position().y;
  body.AddForce({0, m_jumpForce}, rh::ForceMode2D::Force);
}

void CharacterController2D::Stop() {
  m_stop = true;
  // A death in mid-jump must not leave the next life unable to jump.
  m_jumping = false;
  rh::Rigidbody2D& body = *m_body;
  body.SetSimulated(false);
  body.SetVelocity({0, 0});
  body.SetAngularVelocity(0);
}

void CharacterController2D::Resume() {
  m_stop = false;
  m_jumping = false;
  m_body->SetSimulated(true);
}

void CharacterController2D::AddSpringForce(rh::Vec2 force) {
  rh::Rigidbody2D& body = *m_body;
  // Clearing the vertical speed first makes the launch the same however fast the ball was falling.
  body.SetVelocity({body.velocity().x, 0});
  body.AddForce(force, rh::ForceMode2D::Force);
}

void CharacterController2D::LockMove() {
  InputController::leftAction.Detach(this, &CharacterController2D::OnMoveLeft);
  InputController::rightAction.Detach(this, &CharacterController2D::OnMoveRight);
}

void CharacterController2D::UnlockMove() {
  // Detaching first keeps repeated unlocks from attaching a handler twice, which would run Move
  // twice per event.
  LockMove();
  subs_.Add(InputController::leftAction, this, &CharacterController2D::OnMoveLeft);
  subs_.Add(InputController::rightAction, this, &CharacterController2D::OnMoveRight);
}

void CharacterController2D::ResetBody() {
  m_body->SetInterpolation(rh::RigidbodyInterpolation2D::Interpolate);
}
