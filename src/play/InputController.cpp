#include "play/InputController.h"

#include "platform/app/Input.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "play/GameController.h"

RH_REGISTER_COMPONENT(InputController, RH_FIELD(m_buttonLeft), RH_FIELD(m_buttonRight), RH_FIELD(m_buttonJump));
RH_UI_METHOD(InputController, OnLeftPointerEnter);
RH_UI_METHOD(InputController, OnRightPointerEnter);
RH_UI_METHOD(InputController, OnJumpPointerEnter);
RH_UI_METHOD(InputController, OnLeftPointerExit);
RH_UI_METHOD(InputController, OnRightPointerExit);
RH_UI_METHOD(InputController, OnJumpPointerExit);
RH_UI_METHOD(InputController, OnLeftPointerDown);
RH_UI_METHOD(InputController, OnRightPointerDown);
RH_UI_METHOD(InputController, OnJumpPointerDown);
RH_UI_METHOD(InputController, OnLeftPointerUp);
RH_UI_METHOD(InputController, OnRightPointerUp);
RH_UI_METHOD(InputController, OnJumpPointerUp);

void InputController::Awake() {
  subs_.Add(GameController::stopPlayerEvent, this, &InputController::Stop);
  subs_.Add(GameController::resumePlayerEvent, this, &InputController::Resume);
  subs_.Add(GameController::readyPlayEvent, this, &InputController::OnReady);
}

void InputController::Start() {
  m_stop = true;
  m_leftEnter = m_rightEnter = m_jumpEnter = false;
}

void InputController::OnReady() { m_stop = false; }
void InputController::Stop() { m_stop = true; }
void InputController::Resume() { m_stop = false; }

void InputController::OnApplicationPause(bool paused) {
  // A finger lifted while the game was away never reports its exit.
  if (paused) m_leftEnter = m_rightEnter = m_jumpEnter = false;
}

void InputController::Update() {
  if (m_stop) return;
  using rh::Input;
  using rh::Key;
  const bool touching = Input::touchCount() > 0;
  if ((touching && m_leftEnter) || Input::GetKey(Key::Left)) leftAction.Raise();
  if ((touching && m_rightEnter) || Input::GetKey(Key::Right)) rightAction.Raise();
  if ((touching && m_jumpEnter) || Input::GetKey(Key::Space) || Input::GetKey(Key::Up)) {
    jumpAction.Raise();
    releaseMove.Raise();
  }
  if (!m_rightEnter && !m_leftEnter && !Input::GetKey(Key::Left) && !Input::GetKey(Key::Right)) releaseMove.Raise();
}
