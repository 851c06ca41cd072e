#pragma once
// Turns the player's input into three continuous actions polled once per frame (move left,
// move right, jump) plus a release signal when no direction is held. On a phone: three
// on-screen buttons; on a desktop: the arrow keys (A/D/W too) and the space bar.
//
// The on-screen buttons get out of the way of a player on a keyboard or a gamepad: they hide
// at the first key that steers the ball and come back at the first touch (the next level
// starts the way the last one was played).
#include "platform/event/Event.h"
#include "platform/event/Subscriptions.h"
#include "platform/scene/Component.h"

class InputController : public rh::Component {
 public:
  RH_COMPONENT_TYPE(InputController)

  static inline rh::Event<> leftAction;
  static inline rh::Event<> rightAction;
  static inline rh::Event<> jumpAction;
  static inline rh::Event<> releaseMove;

  rh::Ref<rh::GameObject> m_buttonLeft, m_buttonRight, m_buttonJump;
  bool m_stop = true;
  bool m_leftEnter = false, m_rightEnter = false, m_jumpEnter = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void OnReady();
  void Stop();
  void Resume();

  // Whether the on-screen buttons are shown (hidden while keys steer).
  static bool touchControlsShown() { return !s_keysInUse; }

  // Wired to the three buttons' pointer notifications in the HUD.
  void OnLeftPointerEnter() { m_leftEnter = true; }
  void OnRightPointerEnter() { m_rightEnter = true; }
  void OnJumpPointerEnter() { m_jumpEnter = true; }
  void OnLeftPointerExit() { m_leftEnter = false; }
  void OnRightPointerExit() { m_rightEnter = false; }
  void OnJumpPointerExit() { m_jumpEnter = false; }
  void OnLeftPointerDown() {}
  void OnRightPointerDown() {}
  void OnJumpPointerDown() {}
  void OnLeftPointerUp() {}
  void OnRightPointerUp() {}
  void OnJumpPointerUp() {}

 private:
  rh::Subscriptions subs_;
  void ShowTouchControls(bool show);
  static inline bool s_keysInUse = false;  // the last input that steered was a key, not a touch
  int m_lastTouchCount = 0;
};
