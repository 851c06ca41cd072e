// Elevators on the trigger channel, shuttling islands and boxes, from the shipped templates,
// and the one rule by which every carrier takes riders (the ball, boxes) and gives them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "objects/ObjectBox.h"
#include "objects/ObjectElevator.h"
#include "objects/ObjectElevatorFloor.h"
#include "objects/ObjectIsland.h"
#include "objects/Riders.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "play/CharacterController2D.h"
#include "play/GameController.h"
#include "play/InputController.h"
#include "objects/TransportTest.h"

namespace {

using Lines = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60;

class CarriersTest : public transporttest::TransportTest {
 protected:
  // An elevator whose shaft foot is at (x, 3), in the air, so the ball is dropped onto its floor.
  ObjectElevator* Elevator(float x, const rh::Json& fields = rh::Json::object(), const rh::Json& extra = rh::Json::object()) {
    rh::Json f = {{"m_key", "lift"}};
    f.update(fields);
    return Add("elevator", {x, 3}, {{"ObjectElevator", f}}, extra)->GetComponent<ObjectElevator>();
  }
  static float FloorY(const ObjectElevator* e) { return e->m_floor->localPosition().y; }
  // Seconds until the floor is at local y `y` (or `limit` passed).
  double UntilFloorAt(const ObjectElevator* e, float y, double limit = 10) {
    return Until([&] { return std::fabs(FloorY(e) - y) < 1e-4f; }, limit);
  }
  // Drops the ball onto an elevator's floor and lets it settle there.
  void OntoFloor(const ObjectElevator* e) {
    const rh::Vec3 f = e->m_floor->position();
    BallTo({f.x, f.y + 0.8f});
    Seconds(0.5);
  }
  ObjectIsland* Island(const std::vector<rh::Vec3>& path, const rh::Json& fields = rh::Json::object()) {
    rh::Json f = {{"m_path", rh::Json::array()}, {"m_moveTime", 2}, {"m_timeWait", 1}};
    for (const rh::Vec3& p : path) f["m_path"].push_back({p.x, p.y, p.z});
    f.update(fields);
    return Add("island", {-30, 5}, {{"ObjectIsland", f}})->GetComponent<ObjectIsland>();
  }
};

// ---------------------------------------------------------------------------------------------
// Elevators

TEST_F(CarriersTest, AnElevatorTravelsItsShaftAtOneSpeedEvenWhenATripIsReversed) {
  struct Event {
    double at;
    const char* key;
    bool state;
  };
  struct Case {
    const char* what;
    bool topToBot;
    std::vector<Event> events;
    float endY;        // local y of the floor at the end
    double arrivesAt;  // seconds after the first event
  } cases[] = {
      {"true sends it up the whole 2.9", false, {{0, "lift", true}}, 3.4f, 4},
      {"an inverted one rests at the top and true sends it down", true, {{0, "lift", true}}, 0.5f, 4},
      {"reversed half-way it takes half the time back", false, {{0, "lift", true}, {2, "lift", false}}, 0.5f, 4},
      {"reversed after a quarter", false, {{0, "lift", true}, {1, "lift", false}}, 0.5f, 2},
      {"reversed twice", false, {{0, "lift", true}, {1, "lift", false}, {1.5, "lift", true}}, 3.4f, 5},
      {"the same state again changes nothing", false, {{0, "lift", true}, {1, "lift", true}}, 3.4f, 4},
      {"an inverted one goes back up on false", true, {{0, "lift", true}, {4.5, "lift", false}}, 3.4f, 8.5},
  };
  float x = 20;
  for (const Case& c : cases) {
    ObjectElevator* e = Elevator(x += 10, {{"m_topToBot", c.topToBot}});
    Frames(1);
    EXPECT_FLOAT_EQ(FloorY(e), c.topToBot ? 3.4f : 0.5f) << c.what << ": where it rests";
    const double start = rh::Time::time();
    for (const Event& ev : c.events) {
      Until([&] { return rh::Time::time() - start >= ev.at - 1e-9; });
      GameController::DoTrigger(ev.key, ev.state);
    }
    UntilFloorAt(e, c.endY);
    EXPECT_NEAR(rh::Time::time() - start, c.arrivesAt, 2 * kFrame) << c.what;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(FloorY(e), c.endY) << c.what << ": it stays";
  }
}

TEST_F(CarriersTest, OnlyItsOwnKeyAndAChangeOfStateMoveAnElevatorOrStartItsHum) {
  ObjectElevator* e = Elevator(30);
  Frames(1);
  Heard();
  GameController::DoTrigger("door", true);
  GameController::DoTrigger("lift", false);  // the state it already has
  Seconds(0.5);
  EXPECT_FLOAT_EQ(FloorY(e), 0.5f);
  EXPECT_EQ(Heard(), Lines{});
  GameController::DoTrigger("lift", true);
  EXPECT_EQ(Heard(), Lines{"object-elevator within 10 at 30,3.5 looping"});
  Seconds(4.2);
  GameController::DoTrigger("lift", true);
  Seconds(0.5);
  EXPECT_EQ(Heard(), Lines{}) << "at the top already: a repeat starts nothing";
}

TEST_F(CarriersTest, TheHumRidesWithTheFloorOnTheWayUpAndStaysWhereItStartedOnTheWayDown) {
  ObjectElevator* e = Elevator(30);
  Frames(1);
  rh::Transform* floor = e->m_floor.get();
  GameController::DoTrigger("lift", true);
  rh::GameObject* hum = e->m_sound.get();
  ASSERT_NE(hum, nullptr);
  EXPECT_EQ(hum->transform()->parent(), floor);
  EXPECT_EQ(hum->transform()->localPosition(), (rh::Vec3{0, 0, 0}));
  Seconds(2);
  EXPECT_NEAR(hum->transform()->position().y, floor->position().y, 1e-5f) << "it travels";

  GameController::DoTrigger("lift", false);  // reversed: the same hum, still on the floor
  EXPECT_EQ(e->m_sound.get(), hum);
  EXPECT_EQ(hum->transform()->parent(), floor);
  rh::Ref<rh::GameObject> ref(hum);
  UntilFloorAt(e, 0.5f);
  Frames(1);
  EXPECT_FALSE(ref) << "stopped and gone on arrival";

  GameController::DoTrigger("lift", true);
  UntilFloorAt(e, 3.4f);
  Frames(1);
  GameController::DoTrigger("lift", false);
  hum = e->m_sound.get();
  ASSERT_NE(hum, nullptr);
  const rh::Vec3 started = hum->transform()->position();
  EXPECT_NE(hum->transform()->parent(), floor);
  Seconds(2);
  EXPECT_EQ(hum->transform()->position(), started) << "a trip down leaves it where it began";
  EXPECT_LT(floor->position().y, started.y - 1);

  GameController::DoTrigger("lift", true);  // and a trip up takes that one along
  EXPECT_EQ(e->m_sound.get(), hum);
  EXPECT_EQ(hum->transform()->parent(), floor);
  EXPECT_EQ(hum->transform()->localPosition(), (rh::Vec3{0, 0, 0}));
}

TEST_F(CarriersTest, AnElevatorTakenAwayMidTripStopsItsFloorItsHumAndItsEars) {
  ObjectElevator* e = Elevator(30);
  Frames(1);
  rh::Transform* floor = e->m_floor.get();
  GameController::DoTrigger("lift", false);
  GameController::DoTrigger("lift", true);
  Seconds(1);
  rh::Ref<rh::GameObject> hum(e->m_sound.get());
  ASSERT_TRUE(hum);
  // The floor stays in the level (say, moved out of the shaft) while its elevator goes.
  floor->SetParent(level->transform(), true);
  rh::Destroy(e->gameObject());  // takes effect at the end of the frame
  Frames(1);
  EXPECT_FALSE(hum) << "its hum is stopped";
  const float y = floor->position().y;
  Seconds(1);
  EXPECT_EQ(floor->position().y, y) << "its floor no longer moves";
  GameController::DoTrigger("lift", false);  // heard by nobody
  Seconds(1);
  EXPECT_EQ(floor->position().y, y);
}

TEST_F(CarriersTest, ATripFromOutsideTheShaftIsNeverGivenANegativeTime) {
  ObjectElevator* e = Elevator(30);
  struct Case {
    float height, time, y, startY, expected;
  } cases[] = {
      {4, 4, 0.5f, 0.5f, 4},    // up from the bottom: the whole trip
      {4, 4, 1.95f, 0.5f, 2},   // half-way up: half of it left
      {4, 4, 1.95f, 3.4f, 2},   // half-way down
      {6, 2, 2.95f, 5.4f, 1},   // another shaft, same rule
      {4, 4, -3, 0.5f, 0},      // far below the bottom on the way up
      {4, 4, 9, 3.4f, 0},       // far above the top on the way down
      {1.1f, 4, 0.5f, 0.5f, 0},  // a shaft with no travel
  };
  for (const Case& c : cases) {
    e->m_height = c.height;
    e->m_time = c.time;
    EXPECT_NEAR(e->TripTime(c.y, c.startY), c.expected, 1e-4f) << c.height << " " << c.y << " " << c.startY;
  }
  // A floor knocked far below the bottom goes straight to the top.
  e->m_height = 4;
  e->m_time = 4;
  e->m_floor->SetLocalPosition({0, -3, 0});
  GameController::DoTrigger("lift", true);
  Frames(2);
  EXPECT_FLOAT_EQ(FloorY(e), 3.4f);
  EXPECT_FALSE(e->m_sound) << "and its trip is over";
}

TEST_F(CarriersTest, TheShaftAndTheCableFitTheElevatorsHeightAndFloor) {
  ObjectElevator* e = Elevator(30, {{"m_height", 6}});
  Frames(1);
  EXPECT_FLOAT_EQ(e->m_shaft->size.y, 6);
  EXPECT_FLOAT_EQ(e->GetDistanceMove(), 4.9f);
  EXPECT_EQ(e->GetTopPos(), (rh::Vec2{0, 5.4f}));
  EXPECT_EQ(e->GetBotPos(), (rh::Vec2{0, 0.5f}));
  // From the pulley 0.4 under the top down to the floor's walking surface, wherever it is.
  EXPECT_NEAR(e->m_cable->size.y, 5.6f - 0.66f, 1e-4f);
  GameController::DoTrigger("lift", true);
  Seconds(2);
  EXPECT_NEAR(e->m_cable->size.y, 5.6f - (FloorY(e) + 0.16f), 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// Riding

TEST_F(CarriersTest, TheBallRidesAnElevatorWithoutShakingAndGetsItsControlsBackWhenItLeaves) {
  ObjectElevator* e = Elevator(30);
  Frames(1);
  OntoFloor(e);
  rh::Transform* floor = e->m_floor.get();
  ASSERT_EQ(BallParent(), floor);
  EXPECT_FALSE(Interpolated(ball)) << "no interpolation while carried";
  GameController::DoTrigger("lift", true);
  const rh::Vec3 rest = ball->transform()->localPosition();
  float worst = 0;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    const rh::Vec3 p = ball->transform()->localPosition();
    worst = std::max({worst, std::fabs(p.x - rest.x), std::fabs(p.y - rest.y)});
  }
  EXPECT_LT(worst, 2e-3f);
  EXPECT_NEAR(ball->transform()->position().y, 3 + 3.4f + 0.16f + 0.5f, 0.02f) << "at the top with it";

  // Jumping off: back under its home parent, interpolated, rolling with its own controls.
  InputController::jumpAction.Raise();
  Seconds(0.3);
  EXPECT_EQ(BallParent(), level->transform());
  EXPECT_TRUE(Interpolated(ball));
  const float vx = BallBody()->velocity().x;
  InputController::rightAction.Raise();
  Steps(1);
  EXPECT_GT(BallBody()->velocity().x, vx) << "right works again";
}

TEST_F(CarriersTest, ARiderIsTakenOnlyFromHomeAndGivenBackOnlyByTheCarrierItIsOn) {
  ObjectElevator* lift = Elevator(30);
  ObjectElevator* other = Elevator(40);
  ObjectIsland* island = Island({{60, 5, 0}, {70, 5, 0}});
  ObjectIsland* island2 = Island({{80, 5, 0}, {90, 5, 0}});
  Frames(1);
  struct Side {
    const char* name;
    rh::Transform* carrier;
    std::function<void(rh::Collider2D*)> stay, leave;
  };
  auto floorSide = [](const char* name, ObjectElevator* e) {
    auto* f = e->m_floor->gameObject()->GetComponent<ObjectElevatorFloor>();
    return Side{name, e->m_floor.get(), [f](rh::Collider2D* c) { f->OnTriggerStay2D(c); },
                [f](rh::Collider2D* c) { f->OnTriggerExit2D(c); }};
  };
  auto islandSide = [](const char* name, ObjectIsland* i) {
    return Side{name, i->transform(), [i](rh::Collider2D* c) { i->OnTriggerStay2D(c); },
                [i](rh::Collider2D* c) { i->OnTriggerExit2D(c); }};
  };
  const Side sides[] = {floorSide("an elevator", lift), floorSide("another elevator", other),
                        islandSide("an island", island), islandSide("another island", island2)};
  rh::Transform* home = level->transform();
  for (const Side& a : sides)
    for (const Side& b : sides) {
      if (&a == &b) continue;
      const std::string what = std::string("on ") + a.name + ", met by " + b.name;
      a.stay(BallCollider());
      ASSERT_EQ(BallParent(), a.carrier) << what;
      b.stay(BallCollider());
      EXPECT_EQ(BallParent(), a.carrier) << what << ": not taken over";
      b.leave(BallCollider());
      EXPECT_EQ(BallParent(), a.carrier) << what << ": not torn off by a sensor it was never on";
      EXPECT_FALSE(Interpolated(ball)) << what;
      a.leave(BallCollider());
      EXPECT_EQ(BallParent(), home) << what;
      EXPECT_TRUE(Interpolated(ball)) << what;
      b.stay(BallCollider());
      EXPECT_EQ(BallParent(), b.carrier) << what << ": home again, free to board";
      b.leave(BallCollider());
    }
}

TEST_F(CarriersTest, AnElevatorGivesTheBallBackByItsResetAnIslandOnlyPutsItHome) {
  // Reset() gives left and right back to the ball's own controller; an island leaves them as
  // they are. Seen on a ball whose controls something had taken (as the cable car does).
  ObjectElevator* lift = Elevator(30);
  ObjectIsland* island = Island({{60, 5, 0}, {70, 5, 0}});
  Frames(1);
  auto* floor = lift->m_floor->gameObject()->GetComponent<ObjectElevatorFloor>();
  auto* controller = ball->GetComponent<CharacterController2D>();
  struct Case {
    const char* carrier;
    std::function<void()> stay, leave;
    bool controlsBack;
  } cases[] = {
      {"elevator", [&] { floor->OnTriggerStay2D(BallCollider()); }, [&] { floor->OnTriggerExit2D(BallCollider()); }, true},
      {"island", [&] { island->OnTriggerStay2D(BallCollider()); }, [&] { island->OnTriggerExit2D(BallCollider()); }, false},
  };
  for (const Case& c : cases) {
    c.stay();
    controller->LockMove();
    c.leave();
    EXPECT_EQ(BallParent(), level->transform()) << c.carrier;
    EXPECT_TRUE(Interpolated(ball)) << c.carrier;
    controller->OnReleaseMove();
    InputController::rightAction.Raise();
    EXPECT_EQ(controller->m_currentTorque != 0, c.controlsBack) << c.carrier;
    controller->UnlockMove();
  }
}

// ---------------------------------------------------------------------------------------------
// Boxes

TEST_F(CarriersTest, ABoxRidesAScaledFloorAndComesBackAtItsOwnScaleWhereItWasLeft) {
  ObjectElevator* e = Elevator(30, rh::Json::object(), {{"scale", 1.25}});
  rh::GameObject* box = Add("box", {30, 6}, rh::Json::object(), {{"scale", 0.8}});
  auto* crate = box->GetComponent<ObjectBox>();
  EXPECT_EQ(crate->parent.get(), level->transform()) << "recorded when created";
  EXPECT_NEAR(crate->m_scale.x, 0.8f, 1e-6f);
  Seconds(1);
  ASSERT_EQ(box->transform()->parent(), e->m_floor.get());
  EXPECT_FALSE(Interpolated(box));
  EXPECT_NEAR(box->transform()->localScale().x, 0.8f / 1.25f, 1e-4f) << "its world size kept on the floor";
  GameController::DoTrigger("lift", true);
  Seconds(1.5);
  const float riding = box->transform()->position().y;
  EXPECT_GT(riding, 5.3f) << "carried up";

  box->transform()->SetPosition({36, riding, 0});  // knocked off the side
  Steps(1);
  EXPECT_EQ(box->transform()->parent(), level->transform());
  EXPECT_EQ(box->transform()->localScale(), crate->m_scale);
  EXPECT_NEAR(box->transform()->position().x, 36, 1e-4f);
  EXPECT_TRUE(Interpolated(box));
}

TEST_F(CarriersTest, ALooseBoxIsAPushableRiderOfItsOwnKind) {
  rh::GameObject* box = Add("box", {3, 0.5f});
  Seconds(0.3);
  const Rider r = FindRider(box);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.tag(), "object-box");
  EXPECT_EQ(r.home(), level->transform());
  EXPECT_TRUE(Interpolated(box));
  // A body tagged like a box without the component is no rider.
  rh::GameObject* fake = rh::GameObject::Create("fake", level->transform());
  fake->SetTag(GameConstant::TAG_OBJECT_BOX);
  EXPECT_FALSE(FindRider(fake));
  // The ball pushes it along the floor.
  for (int i = 0; i < 60; ++i) {
    InputController::rightAction.Raise();
    Frames(1);
  }
  EXPECT_GT(box->transform()->position().x, 3.2f);
}

// ---------------------------------------------------------------------------------------------
// Islands

TEST_F(CarriersTest, AnIslandWaitsBeforeEachWayAndShuttlesForEver) {
  // 3 + 4 units of route: 7 units in 2 s each way, a wait of 1 s before each.
  ObjectIsland* island = Island({{0, 3, 0}, {3, 3, 0}, {3, 7, 0}});
  EXPECT_EQ(island->transform()->position(), (rh::Vec3{0, 3, 0})) << "put on the route's start when created";
  const double t0 = rh::Time::time();
  struct Sample {
    double at;
    rh::Vec3 where;
  } samples[] = {
      {0.5, {0, 3, 0}},   {1.0, {0, 3, 0}},  // waiting
      {2.0, {3, 3.5f, 0}},                   // half the way: 3.5 of 7
      {3.0, {3, 7, 0}},   {3.9, {3, 7, 0}},  // there, waiting
      {5.0, {3, 3.5f, 0}},                   // half the way back
      {6.0, {0, 3, 0}},   {6.9, {0, 3, 0}},  // home, waiting again
      {8.0, {3, 3.5f, 0}},                   // the second round
      {62.0, {3, 3.5f, 0}},                  // and the eleventh
  };
  for (const Sample& s : samples) {
    Until([&] { return rh::Time::time() - t0 >= s.at - 1e-9; }, 100);
    const rh::Vec3 p = island->transform()->position();
    EXPECT_NEAR(p.x, s.where.x, 0.1f) << "at " << s.at;
    EXPECT_NEAR(p.y, s.where.y, 0.1f) << "at " << s.at;
  }
}

TEST_F(CarriersTest, AnIslandWithoutARouteStaysWherePlaced) {
  ObjectIsland* island = Add("island", {12, 4})->GetComponent<ObjectIsland>();
  Seconds(3);
  EXPECT_EQ(island->transform()->position(), (rh::Vec3{12, 4, 0}));
  EXPECT_FALSE(rh::Tweens::IsTweening(island->transform()));
}

TEST_F(CarriersTest, AnIslandWearsTheLookOfItsType) {
  const char* looks[] = {"Spring", "Summer", "Autumn", "Winter"};
  const char* sprites[] = {"objects/island-spring", "objects/island-summer", "objects/island-autumn",
                           "objects/island-winter"};
  for (int i = 0; i < 4; ++i) {
    rh::GameObject* g = Add("island", {10.0f * i, 10}, {{"ObjectIsland", {{"m_spriteType", looks[i]}}}});
    EXPECT_EQ(g->GetComponent<rh::SpriteRenderer>()->sprite.name(), sprites[i]) << looks[i];
  }
}

TEST_F(CarriersTest, TheBallAndABoxRideAShuttlingIslandWithoutShaking) {
  ObjectIsland* island = Island({{10, 2, 0}, {16, 5, 0}}, {{"m_moveTime", 3}, {"m_timeWait", 0.5}});
  rh::GameObject* box = Add("box", {9.3f, 3});
  BallTo({10.7f, 3});
  Seconds(0.4);
  ASSERT_EQ(BallParent(), island->transform());
  ASSERT_EQ(box->transform()->parent(), island->transform());
  const rh::Vec3 ballRest = ball->transform()->localPosition(), boxRest = box->transform()->localPosition();
  float worst = 0;
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    for (auto [g, rest] : {std::pair{ball, ballRest}, std::pair{box, boxRest}}) {
      const rh::Vec3 p = g->transform()->localPosition();
      worst = std::max({worst, std::fabs(p.x - rest.x), std::fabs(p.y - rest.y)});
    }
  }
  EXPECT_LT(worst, 2e-3f);
  EXPECT_GT(island->transform()->position().x, 14) << "it went a good way meanwhile";
}

}  // namespace
