#pragma once
// Moves the ball. Physics does gravity, collisions, friction and rolling; this adds what the
// player asks for: torque, a smoothed horizontal velocity and a jump force. Every physics
// step it decides whether the ball stands on ground, rests on a loose object or is in the
// air, and tells the camera where the ball last stood.
#include "platform/event/Subscriptions.h"
#include "platform/math/Math.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

class CharacterController2D : public rh::Component {
 public:
  RH_COMPONENT_TYPE(CharacterController2D)

  enum class State { Ground = 0, Air = 1, Free = 2 };

  static constexpr float MOVEMENT_SMOOTHING = 0.05f;
  static constexpr float TORQUE_SMOOTHING = 0.1f;

  float m_torque = 100;
  float m_maxVelocity = 20;
  float m_jumpForce = 60000;
  float m_maxForceVelocityY = 30;
  rh::LayerMask m_groundLayer;
  rh::LayerMask m_physicLayer;
  rh::Ref<rh::CircleCollider2D> m_collider;
  rh::Ref<rh::Rigidbody2D> m_body;

  // Running state.
  float m_currentTorque = 0;
  rh::Vec3 m_velocity{0, 0, 0};
  bool m_jumping = false;
  bool m_stop = false;
  State m_state = State::Ground;
  float m_lastJumpY = 0;

  void Awake() override;
  void FixedUpdate() override;

  void OnMoveLeft() { Move(-1); }
  void OnMoveRight() { Move(+1); }
  void OnJump() { Jump(); }
  void OnReleaseMove();
  void Stop();
  void Resume();
  void AddSpringForce(rh::Vec2 force);
  void LockMove();
  void UnlockMove();
  void ResetBody();

  void CheckGrounded();
  void Move(float move);
  void Jump();

 private:
  rh::Subscriptions subs_;
};
