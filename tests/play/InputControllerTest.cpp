// The controls: what each frame raises for the keys and the on-screen buttons held, and when
// input is off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Input.h"
#include "play/CharacterController2D.h"
#include "play/InputController.h"
#include "play/PlayTest.h"

namespace {

using Lines = std::vector<std::string>;
using rh::Input;
using rh::Key;

// Collects the controller's four static actions in one list, so a test can check what a frame
// raised and in which order. Keys and fingers are set on the input layer, while the on-screen
// buttons are flagged by calling the pointer methods directly. The controller raises nothing until
// ReadyPlay, so tests call that before they expect input. Frame clears the list and runs one
// frame; two tests go further and follow a real ball, and the last one watches the buttons'
// visibility.
class InputControllerTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // The address of key_ identifies these listeners so that TearDown can remove them; its value
    // is not read.
    InputController::leftAction.Attach(&key_, [this] { raised.push_back("left"); });
    InputController::rightAction.Attach(&key_, [this] { raised.push_back("right"); });
    InputController::jumpAction.Attach(&key_, [this] { raised.push_back("jump"); });
    InputController::releaseMove.Attach(&key_, [this] { raised.push_back("release"); });
    OpenLevel([this](rh::Scene&) { input = rh::GameObject::Create("input")->AddComponent<InputController>(); });
    Frames(1);  // it starts
    // Drops whatever the first frame raised.
    raised.clear();
  }
  void TearDown() override {
    // The actions are static and outlive the fixture, while the lambdas hold this. Left attached,
    // they would write into a destroyed list during the next test.
    for (auto* e : {&InputController::leftAction, &InputController::rightAction, &InputController::jumpAction,
                    &InputController::releaseMove})
      e->DetachAll(&key_);
    PlayTest::TearDown();
  }
  // What one frame raises.
  Lines Frame() {
    raised.clear();
    Frames(1);
    return raised;
  }
  // The finger rests at one fixed spot and stands for "a finger is down"; which button it holds is
  // set apart through the pointer methods.
  static void Touch(bool on) { Input::SetTouches(on ? std::vector<rh::Touch>{{0, {100, 600}}} : std::vector<rh::Touch>{}); }
  // A level of a floor with the ball on it, the controls on, the ball settled; the ball.
  rh::GameObject* BallOnAFloor() {
    rh::GameObject* ball = nullptr;
    // This replaces the level from SetUp, so input has to point at the new controller. The
    // listeners need no renewal, being attached to static actions.
    OpenLevel([&](rh::Scene&) {
      input = rh::GameObject::Create("input")->AddComponent<InputController>();
      Floor(0);
      ball = Place("player", {0, 0.5f});
    });
    Seconds(0.5);
    GameController::ReadyPlay();
    return ball;
  }

  InputController* input = nullptr;
  Lines raised;

 private:
  int key_ = 0;
};

TEST_F(InputControllerTest, NothingIsRaisedBeforeTheLevelSaysPlayMayStart) {
  Input::SetKey(Key::Right, true);
  Input::SetKey(Key::Space, true);
  Touch(true);
  input->OnLeftPointerEnter();
  Frames(5);
  EXPECT_TRUE(raised.empty());
  GameController::ReadyPlay();
  // Left comes from the button flag with a finger down, right and jump from keys. The release
  // belongs to the jump, since a direction is held.
  EXPECT_EQ(Frame(), (Lines{"left", "right", "jump", "release"}));
}

// Two rules explain the releases: a jump is followed by one, and a frame with no direction held
// adds one. Up alone therefore gives two, right with space gives one. A button's flag counts only
// while a finger is down, yet a stale left flag still holds back the release, so that frame raises
// nothing at all; a stale jump flag doesn't.
TEST_F(InputControllerTest, EachFrameRaisesWhatIsHeldInOrder) {
  struct Case {
    const char* what;
    bool touch, left, right, jump;  // a finger on the screen; the buttons' pointer flags
    std::vector<Key> keys;
    Lines raised;
  } cases[] = {
      {"nothing", false, false, false, false, {}, {"release"}},
      {"left arrow", false, false, false, false, {Key::Left}, {"left"}},
      {"right and jump buttons", true, false, true, true, {}, {"right", "jump", "release"}},
      {"right arrow and space", false, false, false, false, {Key::Right, Key::Space}, {"right", "jump", "release"}},
      {"up arrow jumps", false, false, false, false, {Key::Up}, {"jump", "release", "release"}},
      {"both directions", true, true, true, false, {}, {"left", "right"}},
      {"both arrows", false, false, false, false, {Key::Left, Key::Right}, {"left", "right"}},
      {"stale left flag", false, true, false, false, {}, {}},
      {"stale jump flag", false, false, false, true, {}, {"release"}},
      {"a finger elsewhere", true, false, false, false, {}, {"release"}},
  };
  GameController::ReadyPlay();
  for (const Case& c : cases) {
    Input::ReleaseAll();
    Touch(c.touch);
    for (Key k : c.keys) Input::SetKey(k, true);
    // The pointer flags last from case to case and ReleaseAll is not relied on to reset them, so
    // each case sets or clears all three.
    c.left ? input->OnLeftPointerEnter() : input->OnLeftPointerExit();
    c.right ? input->OnRightPointerEnter() : input->OnRightPointerExit();
    c.jump ? input->OnJumpPointerEnter() : input->OnJumpPointerExit();
    EXPECT_EQ(Frame(), c.raised) << c.what;
    // Held input is raised every frame, the jump included, not just on the press.
    EXPECT_EQ(Frame(), c.raised) << c.what << ", the next frame again";
  }
}

TEST_F(InputControllerTest, StopAndResumeSwitchInputOffAndOn) {
  GameController::ReadyPlay();
  Input::SetKey(Key::Right, true);
  EXPECT_EQ(Frame(), Lines{"right"});
  GameController::StopPlayer();
  // Not even a release is raised while stopped, unlike an idle frame.
  EXPECT_EQ(Frame(), Lines{});
  EXPECT_EQ(Frame(), Lines{});
  GameController::ResumePlayer();
  // The key was held throughout, so no new press is needed.
  EXPECT_EQ(Frame(), Lines{"right"});
}

TEST_F(InputControllerTest, GoingToTheBackgroundForgetsTheFingers) {
  GameController::ReadyPlay();
  input->OnRightPointerEnter();
  Touch(true);
  EXPECT_EQ(Frame(), Lines{"right"});
  rh::Engine::Get().SendApplicationPause(true);
  Input::ReleaseAll();  // the finger was lifted while away, and no exit came
  rh::Engine::Get().SendApplicationPause(false);
  // A finger is down again but on no button. Had the right flag survived the pause, this touch
  // would have brought it back to life and raised right.
  Touch(true);
  EXPECT_EQ(Frame(), Lines{"release"});
}

TEST_F(InputControllerTest, TheBallTakesItsDirectionsAndJumpFromTheControls) {
  rh::GameObject* ball = BallOnAFloor();
  auto* controller = ball->GetComponent<CharacterController2D>();
  Input::SetKey(Key::Right, true);
  Input::SetKey(Key::Space, true);
  Frames(1);
  // The release after the jump request drops the torque every frame.
  EXPECT_EQ(controller->m_currentTorque, 0);
  EXPECT_TRUE(controller->m_jumping);
  // With space let go, frames raise right alone, and with no release between them the torque can
  // build up.
  Input::SetKey(Key::Space, false);
  Seconds(1.5);  // up, down, then rolling
  EXPECT_GT(controller->m_currentTorque, 50) << "eased in over the frames";
  EXPECT_GT(ball->GetComponent<rh::Rigidbody2D>()->velocity().x, 5);
}

TEST_F(InputControllerTest, AJumpTappedWithinOneFrameJumps) {
  rh::GameObject* ball = BallOnAFloor();
  auto* controller = ball->GetComponent<CharacterController2D>();
  Seconds(0.2);
  const float restY = ball->transform()->position().y;
  // Pressed and let go again before the frame ran: the frame still sees the press, once.
  Input::NewFrame();
  Input::SetKey(Key::Space, true);
  Input::SetKey(Key::Space, false);
  // The same lines as for a held up arrow: the jump with its release, and a second release because
  // no direction is held.
  EXPECT_EQ(Frame(), (Lines{"jump", "release", "release"}));
  EXPECT_TRUE(controller->m_jumping);
  Input::NewFrame();
  EXPECT_EQ(Frame(), Lines{"release"}) << "and only once";
  Seconds(0.3);
  EXPECT_GT(ball->transform()->position().y, restY + 1) << "the ball is in the air";
}

TEST_F(InputControllerTest, TheOnScreenButtonsHideForKeysAndComeBackAtATouch) {
  rh::GameObject* pads[3];
  OpenLevel([&](rh::Scene&) {
    input = rh::GameObject::Create("input")->AddComponent<InputController>();
    for (int i = 0; i < 3; ++i) pads[i] = rh::GameObject::Create("pad-" + std::to_string(i));
    input->m_buttonLeft = pads[0];
    input->m_buttonRight = pads[1];
    input->m_buttonJump = pads[2];
  });
  Frames(1);
  GameController::ReadyPlay();
  // Both checks need all three buttons to agree, so a mixed state fails whichever is expected.
  auto shown = [&] { return pads[0]->activeSelf() && pads[1]->activeSelf() && pads[2]->activeSelf(); };
  auto hidden = [&] { return !pads[0]->activeSelf() && !pads[1]->activeSelf() && !pads[2]->activeSelf(); };
  struct Step {
    const char* what;
    std::vector<Key> keys;
    bool touch;
    bool shown;
  } steps[] = {
      {"a finger steers", {}, true, true},
      {"a key while a finger holds a button", {Key::Right}, true, true},
      {"the finger is lifted, the key stays", {Key::Right}, false, true},
      {"a key pressed with no finger down", {Key::Space}, false, false},
      {"keys go on", {Key::Left}, false, false},
      {"back is not steering", {Key::Escape}, false, false},
      {"a finger lands", {}, true, true},
      {"the finger is lifted", {}, false, true},
      {"an arrow key again", {Key::Up}, false, false},
  };
  for (const Step& s : steps) {
    Input::NewFrame();
    Input::ReleaseAll();
    for (Key k : s.keys) Input::SetKey(k, true);
    Touch(s.touch);
    Frames(1);
    EXPECT_EQ(s.shown ? shown() : hidden(), true) << s.what;
    EXPECT_EQ(InputController::touchControlsShown(), s.shown) << s.what;
  }
  // The next level starts the way this one was left: with the keys in use, buttons hidden.
  OpenLevel([&](rh::Scene&) {
    input = rh::GameObject::Create("input")->AddComponent<InputController>();
    pads[0] = rh::GameObject::Create("pad");
    input->m_buttonJump = pads[0];
  });
  // With no key down in the new level, the hidden button can only come from the remembered state.
  Input::ReleaseAll();
  Frames(1);
  EXPECT_FALSE(pads[0]->activeSelf());
}

}  // namespace
