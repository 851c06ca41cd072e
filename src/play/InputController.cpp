/*
 * Each frame turns the keys held down and the flags of the on-screen buttons into static events
 * that listeners subscribe to. The pointer handlers only set or clear a flag; Update reads the
 * flags next to the live key state, so an action repeats for as long as it is held. m_stop gates
 * the events: Start closes it, the ready and resume events open it, and the stop event closes it
 * again. The choice between keys and touch is static, so it outlives the component.
 */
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
  // Taking the current count means a finger already resting on the screen is not seen as a new one
  // by the first Update.
  m_lastTouchCount = rh::Input::touchCount();
  ShowTouchControls(!s_keysInUse);
}

void InputController::ShowTouchControls(bool show) {
  for (const rh::Ref<rh::GameObject>* b : {&m_buttonLeft, &m_buttonRight, &m_buttonJump})
    if (rh::GameObject* g = b->get()) g->SetActive(show);
  // A hold must not outlive the hiding of its button, whether or not the button still reports an
  // exit.
  if (!show) m_leftEnter = m_rightEnter = m_jumpEnter = false;
}

void InputController::OnReady() { m_stop = false; }
void InputController::Stop() { m_stop = true; }
void InputController::Resume() { m_stop = false; }

void InputController::OnApplicationPause(bool paused) {
  // A finger lifted while the game was away never reports its exit.
  if (paused) m_leftEnter = m_rightEnter = m_jumpEnter = false;
}

void InputController::Update() {
  using rh::Input;
  using rh::Key;
  // A key that steers hides the on-screen buttons (not under a finger that holds one); a
  // finger that lands brings them back.
  const int touches = Input::touchCount();
  // Only a rising count is a new finger: 0 to 1 or 1 to 2 switches back, a steady 1 does not.
  if (touches > m_lastTouchCount && s_keysInUse) {
    s_keysInUse = false;
    ShowTouchControls(true);
  } else if (!s_keysInUse && touches == 0 &&
             (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::Up) ||
              Input::GetKeyDown(Key::Space))) {
    s_keysInUse = true;
    ShowTouchControls(false);
  }
  // Kept ahead of the m_stop return, so a finger that lands while the ball is stopped is not
  // counted again later.
  m_lastTouchCount = touches;
  if (m_stop) return;
  const bool touching = Input::touchCount() > 0;
  // A flag counts only while something touches the screen, so a flag left set after the last
  // finger lifts moves nothing.
  if ((touching && m_leftEnter) || Input::GetKey(Key::Left)) leftAction.Raise();
  if ((touching && m_rightEnter) || Input::GetKey(Key::Right)) rightAction.Raise();
  if ((touching && m_jumpEnter) || Input::GetKey(Key::Space) || Input::GetKey(Key::Up)) {
    jumpAction.Raise();
    // Raised after the jump even when a direction is held: Left with Space gives leftAction,
    // jumpAction, releaseMove in that order.
    releaseMove.Raise();
  }
  if (!m_rightEnter && !m_leftEnter && !Input::GetKey(Key::Left) && !Input::GetKey(Key::Right)) releaseMove.Raise();
}
