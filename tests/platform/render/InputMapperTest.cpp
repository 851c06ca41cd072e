/*
 * Hand-made SDL events, needing no window or device, are fed to an InputMapper, and the tests
 * check what the game would read. Handle updates the mapper's own state and appends pointer events
 * to a list; Apply then publishes keys and touches to Input, where NewFrame separates one frame
 * from the next. Input is static and so shared by all tests, while the fixture gives each test a
 * new mapper. Much of the checking concerns presses that begin and end between two calls of Apply.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/Input.h"
#include "platform/render/InputMapper.h"

using namespace rh;

namespace {

// Fills in the scancode and leaves the key code zero, so the mapping has to go by the key's
// position, not its letter.
SDL_Event KeyEvent(SDL_Scancode sc, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  return e;
}
SDL_Event PadButton(SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = Uint8(b);
  return e;
}
// SDL axes run from -32768 to 32767, with left and up negative.
SDL_Event Stick(SDL_GameControllerAxis axis, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = Uint8(axis);
  e.caxis.value = Sint16(value);
  return e;
}
// Finger coordinates are fractions of the window, from 0 to 1, unlike the mouse's window points.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// SDL_Event is a union, so the member filled in must match the type. Passing SDL_TOUCH_MOUSEID as
// which marks a mouse event that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

class InputMapperTest : public ::testing::Test {
 protected:
  // Mouse positions are multiplied by the scale of 2, so (10, 20) becomes (20, 40); finger
  // positions are multiplied by the pixel size, so (0.5, 0.5) becomes (640, 360). Pointer events
  // pile up in the list until a test clears it.
  void Feed(const SDL_Event& e) { mapper.Handle(e, {2, 2}, {1280, 720}, pointers); }
  InputMapper mapper;
  std::vector<PointerEvent> pointers;
};

TEST_F(InputMapperTest, KeyboardAndGamepadMapOntoLogicalKeys) {
  // `held`: after the events; `frame`: what the next frame reads (a key that went down and
  // up again before the frame still reads as held for it, once).
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    Key key;
    bool held, frame;
  };
  // Left arrow and A share one logical key, which stays held while either is down. Yet A pressed
  // twice and released once is up, so presses are tracked per physical key, not counted. The stick
  // cases place the threshold between 8000 and 30000.
  const Case cases[] = {
      {"arrow", {KeyEvent(SDL_SCANCODE_LEFT, true)}, Key::Left, true, true},
      {"letter", {KeyEvent(SDL_SCANCODE_D, true)}, Key::Right, true, true},
      {"W is up", {KeyEvent(SDL_SCANCODE_W, true)}, Key::Up, true, true},
      {"space", {KeyEvent(SDL_SCANCODE_SPACE, true)}, Key::Space, true, true},
      {"escape", {KeyEvent(SDL_SCANCODE_ESCAPE, true)}, Key::Escape, true, true},
      {"the phone's back button", {KeyEvent(SDL_SCANCODE_AC_BACK, true)}, Key::Escape, true, true},
      {"P pauses", {KeyEvent(SDL_SCANCODE_P, true)}, Key::Pause, true, true},
      {"start pauses", {PadButton(SDL_CONTROLLER_BUTTON_START, true)}, Key::Pause, true, true},
      {"tapped within the frame", {KeyEvent(SDL_SCANCODE_SPACE, true), KeyEvent(SDL_SCANCODE_SPACE, false)}, Key::Space,
       false, true},
      {"one of two keys let go",
       {KeyEvent(SDL_SCANCODE_LEFT, true), KeyEvent(SDL_SCANCODE_A, true), KeyEvent(SDL_SCANCODE_A, false)},
       Key::Left, true, true},
      {"repeated key-down counts once",
       {KeyEvent(SDL_SCANCODE_A, true), KeyEvent(SDL_SCANCODE_A, true), KeyEvent(SDL_SCANCODE_A, false)}, Key::Left,
       false, true},
      {"d-pad", {PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)}, Key::Right, true, true},
      {"south button jumps", {PadButton(SDL_CONTROLLER_BUTTON_A, true)}, Key::Space, true, true},
      {"south button tapped", {PadButton(SDL_CONTROLLER_BUTTON_A, true), PadButton(SDL_CONTROLLER_BUTTON_A, false)},
       Key::Space, false, true},
      {"stick left", {Stick(SDL_CONTROLLER_AXIS_LEFTX, -30000)}, Key::Left, true, true},
      {"stick flicked and back", {Stick(SDL_CONTROLLER_AXIS_LEFTX, -30000), Stick(SDL_CONTROLLER_AXIS_LEFTX, 0)},
       Key::Left, false, true},
      {"stick resting slightly off", {Stick(SDL_CONTROLLER_AXIS_LEFTX, -8000)}, Key::Left, false, false},
      {"stick pushed up", {Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768)}, Key::Up, true, true},
      {"other keys ignored", {KeyEvent(SDL_SCANCODE_Q, true)}, Key::Left, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Input outlives each case, so keys left held by the one before are released and a new frame
    // is begun before this case's events.
    Input::ReleaseAll();
    Input::NewFrame();
    InputMapper m;
    std::vector<PointerEvent> p;
    for (const SDL_Event& e : c.events) m.Handle(e, {1, 1}, {1280, 720}, p);
    // Read before Apply, this is the state after the last event: a tapped key is already up here,
    // though the frame will still see it down.
    EXPECT_EQ(m.held(c.key), c.held);
    m.Apply();
    EXPECT_EQ(Input::GetKey(c.key), c.frame);
    EXPECT_EQ(Input::GetKeyDown(c.key), c.frame);
    // The frame after: only what is still held.
    Input::NewFrame();
    m.Apply();
    EXPECT_EQ(Input::GetKey(c.key), c.held);
    // A release is seen just for a key that the first frame saw down and that is no longer held. A
    // tap gives true; the resting stick, never down, gives false.
    EXPECT_EQ(Input::GetKeyUp(c.key), c.frame && !c.held);
  }
}

TEST_F(InputMapperTest, AClickOrTapWithinOneFrameIsDownForThatFrameAndLiftedOnTheNext) {
  Input::NewFrame();
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 12, 20));
  Feed(FingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  Feed(FingerEvent(SDL_FINGERUP, 5, 0.5f, 0.5f));
  Feed(FingerEvent(SDL_FINGERDOWN, 6, 0.25f, 0.25f));  // a new finger does not take the tapped one's id
  mapper.Apply();
  ASSERT_EQ(Input::touchCount(), 3);
  // Touches still down are listed before the lifted ones, so id 2 comes first although it was
  // pressed last.
  EXPECT_EQ(Input::touches()[0].id, 2);  // the finger still down
  EXPECT_EQ(Input::touches()[1].id, 0);  // the click, where the button went up
  EXPECT_EQ(Input::touches()[1].position, (Vec2{24, 40}));
  EXPECT_EQ(Input::touches()[2].id, 1);  // the tap
  EXPECT_EQ(Input::touches()[2].position, (Vec2{640, 360}));

  Input::NewFrame();
  mapper.Apply();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].id, 2);

  // A press that spans frames is not repeated after it is lifted.
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  // The Apply below already shows this press as a touch, so the release after it ends the touch at
  // once; the extra frame is for presses no Apply has seen.
  Input::NewFrame();
  mapper.Apply();
  Feed(Mouse(SDL_MOUSEBUTTONUP, 10, 20));
  Input::NewFrame();
  mapper.Apply();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].id, 2);
}

TEST_F(InputMapperTest, FingersAndMouseBecomeTouchesAndPointerEvents) {
  Feed(FingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  Feed(FingerEvent(SDL_FINGERDOWN, 99, 0.25f, 0.0f));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID));  // a finger's echo: ignored
  mapper.Apply();
  ASSERT_EQ(Input::touchCount(), 3);
  // The mouse has id 0 and comes first although it was pressed last; fingers get 1 and 2 in the
  // order they landed, whatever their SDL ids.
  EXPECT_EQ(Input::touches()[0].id, 0);
  EXPECT_EQ(Input::touches()[0].position, (Vec2{20, 40}));  // window points × 2 = pixels
  EXPECT_EQ(Input::touches()[1].id, 1);
  EXPECT_EQ(Input::touches()[1].position, (Vec2{640, 360}));
  EXPECT_EQ(Input::touches()[2].id, 2);

  Feed(FingerEvent(SDL_FINGERMOTION, 77, 0.75f, 0.5f));
  Feed(FingerEvent(SDL_FINGERUP, 77, 0.75f, 0.5f));
  // Finger 77 was published by Apply before it was lifted, so its id is free at once. A finger
  // tapped within one frame keeps its id until the next.
  Feed(FingerEvent(SDL_FINGERDOWN, 55, 0.1f, 0.1f));  // takes the free id 1 again
  // Three presses, a move, a lift and a press; the ignored echo adds none. Index 3 is therefore
  // the first event after Apply.
  ASSERT_EQ(pointers.size(), 6u);
  EXPECT_EQ(pointers[3].phase, PointerEvent::Phase::Move);
  EXPECT_EQ(pointers[3].position, (Vec2{960, 360}));
  EXPECT_EQ(pointers[4].phase, PointerEvent::Phase::Up);
  EXPECT_EQ(pointers[4].id, 1);
  EXPECT_EQ(pointers[5].phase, PointerEvent::Phase::Down);
  EXPECT_EQ(pointers[5].id, 1);

  pointers.clear();
  Feed(KeyEvent(SDL_SCANCODE_RIGHT, true));
  // The Right key and finger 55 went down after the last Apply. They must not show up for one
  // frame as a tap would, so releasing everything also drops presses still waiting to be
  // published.
  mapper.ReleaseAll(pointers);  // focus lost
  mapper.Apply();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(Key::Right));
  EXPECT_EQ(pointers.size(), 3u);  // mouse and both fingers lifted
  for (const PointerEvent& p : pointers) EXPECT_EQ(p.phase, PointerEvent::Phase::Up);
}

}  // namespace
