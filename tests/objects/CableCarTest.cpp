// The cable car, from the shipped template: the rail laid out between its two points, and the
// cart the ball boards, steers, rides and leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "objects/ObjectCar.h"
#include "objects/ObjectCarTruckle.h"
#include "play/CharacterController2D.h"
#include "play/InputController.h"
#include "objects/TransportTest.h"

namespace {

class CableCarTest : public transporttest::TransportTest {
 protected:
  // A level rail 12 long from (10, 4): the cabin's floor is 2.22 under it.
  void MakeCar(rh::Vec2 end = {12, 0}) {
    rh::GameObject* g = Add("cable-car", {10, 4}, {{"ObjectCar", {{"m_startPoint", {0, 0}}, {"m_endPoint", {end.x, end.y}}}}});
    car = g->GetComponent<ObjectCar>();
    cart = g->GetComponentInChildren<ObjectCarTruckle>();
    Frames(1);
  }
  // Drops the ball into the cabin and lets it settle there.
  void Board() {
    const rh::Vec3 cabin = cart->transform()->position();
    BallTo({cabin.x, cabin.y - 0.4f});
    Until([&] { return cart->m_start; }, 2);
    Seconds(0.3);
    ASSERT_TRUE(cart->m_start);
  }
  float TargetX() const { return cart->m_target.x - cart->m_startPos.x; }
  float CartX() const { return cart->m_truckle->localPosition().x - cart->m_startPos.x; }
  static void Hold(const char* control, int frames) {
    for (int i = 0; i < frames; ++i) {
      (std::string(control) == "right" ? InputController::rightAction : InputController::leftAction).Raise();
      Frames(1);
    }
  }
  ObjectCar* car = nullptr;
  ObjectCarTruckle* cart = nullptr;
};

TEST_F(CableCarTest, TheRailIsLaidOutBetweenItsPointsAndTheCabinHangsPlumb) {
  MakeCar({8, 6});
  EXPECT_NEAR(car->m_line->size.x, 10, 1e-4f) << "as long as the two points are apart";
  EXPECT_NEAR(car->m_line->size.y, 0.1875f, 1e-6f) << "its height unchanged";
  EXPECT_NEAR(car->m_line->transform()->localRotation(), 36.8699f, 1e-3f);
  EXPECT_NEAR(car->GetEndPoint().x, 18, 1e-4f);
  EXPECT_NEAR(car->GetEndPoint().y, 10, 1e-4f);
  EXPECT_NEAR(car->GetStartPoint().x, 10, 1e-4f);
  EXPECT_NEAR(cart->transform()->rotation(), 0, 1e-3f);
  // The tools' round trip: two world points in, the same points read back from the markers.
  car->UpdatePos({12, 5, 0}, {22, 5, 0});
  car->m_startPoint = car->m_endPoint = {0, 0};
  car->InitPoint();
  EXPECT_EQ(car->m_startPoint, (rh::Vec2{2, 1}));
  EXPECT_EQ(car->m_endPoint, (rh::Vec2{12, 1}));
}

TEST_F(CableCarTest, SteeringMovesTheTargetATenthAFrameWithinTheRailLessTheCabin) {
  MakeCar();
  Board();
  struct Case {
    const char* what;
    int right, left;  // frames held, right first
    float target;
  } cases[] = {
      {"five frames right", 5, 0, 0.5f},       {"right then some back", 10, 3, 0.7f},
      {"not past the start", 0, 4, 0},         {"not past the end", 200, 0, 12 - 2.3f},
      {"from the end back", 200, 10, 8.7f},
  };
  for (const Case& c : cases) {
    cart->m_target = cart->m_startPos;
    for (int i = 0; i < c.right; ++i) InputController::rightAction.Raise();
    for (int i = 0; i < c.left; ++i) InputController::leftAction.Raise();
    EXPECT_NEAR(TargetX(), c.target, 1e-4f) << c.what;
    EXPECT_EQ(cart->m_target.y, cart->m_startPos.y) << c.what;
  }
}

TEST_F(CableCarTest, TheCartFollowsItsTargetWithALagAndItsWheelsTurnWithTheTravel) {
  MakeCar();
  Board();
  cart->m_target = cart->m_startPos + rh::Vec3{2, 0, 0};
  const float wheel = cart->m_wheelLeft->localEulerZ();
  Frames(1);
  EXPECT_NEAR(CartX(), 0.1f, 1e-5f) << "a twentieth of the way each frame";
  EXPECT_NEAR(cart->m_lastPosX, cart->m_startPos.x, 1e-6f);
  const float turned = std::fmod(wheel - cart->m_wheelLeft->localEulerZ() + 360, 360);
  EXPECT_NEAR(turned, 100 * 0.1f, 1e-3f) << "100 degrees back per unit travelled";
  EXPECT_NEAR(cart->m_wheelRight->localEulerZ(), cart->m_wheelLeft->localEulerZ(), 1e-4f);
  Frames(1);
  EXPECT_NEAR(CartX(), 0.1f + 0.05f * 1.9f, 1e-5f);
  Seconds(3);
  EXPECT_NEAR(CartX(), 2, 1e-3f);
}

TEST_F(CableCarTest, TheBallRidesInTheCabinWithoutShakingSteeringInsteadOfRolling) {
  MakeCar();
  Board();
  auto* controller = ball->GetComponent<CharacterController2D>();
  EXPECT_EQ(BallParent(), cart->transform());
  EXPECT_FALSE(Interpolated(ball));
  const rh::Vec3 rest = ball->transform()->localPosition();
  float worst = 0;
  for (int i = 0; i < 120; ++i) {
    controller->OnReleaseMove();
    InputController::rightAction.Raise();
    EXPECT_EQ(controller->m_currentTorque, 0) << "the ball's own left and right are off";
    Frames(1);
    const rh::Vec3 p = ball->transform()->localPosition();
    worst = std::max({worst, std::fabs(p.x - rest.x), std::fabs(p.y - rest.y)});
  }
  EXPECT_GT(CartX(), 5);
  EXPECT_LT(worst, 0.01f);
}

TEST_F(CableCarTest, JumpingOutGivesTheBallItsControlsBackAndTheCarStaysWhereItWasLeft) {
  MakeCar();
  Board();
  Hold("right", 60);
  InputController::jumpAction.Raise();  // jumping still works aboard
  Until([&] { return !cart->m_start; }, 2);
  EXPECT_FALSE(cart->m_start);
  EXPECT_EQ(BallParent(), level->transform());
  EXPECT_TRUE(Interpolated(ball));
  const float left = CartX(), target = TargetX();
  const float vx = BallBody()->velocity().x;
  Hold("right", 30);
  EXPECT_EQ(TargetX(), target) << "no longer steered";
  EXPECT_GT(BallBody()->velocity().x, vx + 1) << "right moves the ball again";
  Seconds(3);
  EXPECT_EQ(CartX(), left) << "it stays where it was, and does not go back";
}

TEST_F(CableCarTest, BoardingAgainSteersOnceAFrame) {
  MakeCar();
  for (int round = 0; round < 3; ++round) {
    Board();
    cart->m_target = cart->m_startPos;
    InputController::rightAction.Raise();
    EXPECT_NEAR(TargetX(), 0.1f, 1e-5f) << "round " << round;
    InputController::jumpAction.Raise();
    Until([&] { return !cart->m_start; }, 2);
    BallTo({0, 0.5f});
    Seconds(0.2);
  }
}

TEST_F(CableCarTest, LeavingOneWallOfTheCabinIsNotLeavingTheCabin) {
  MakeCar();
  Board();
  rh::Collider2D* wall = cart->transform()->Find("wall-left")->gameObject()->GetComponent<rh::Collider2D>();
  rh::Collision2D ended;
  ended.collider = BallCollider();
  ended.otherCollider = wall;
  ended.otherRigidbody = cart->GetComponent<rh::Rigidbody2D>();
  cart->OnCollisionExit2D(ended);  // the ball still stands on the floor
  EXPECT_TRUE(cart->m_start);
  EXPECT_EQ(BallParent(), cart->transform());
}

}  // namespace
