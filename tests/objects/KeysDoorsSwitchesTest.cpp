// The mechanisms that open the way, from the shipped templates, with the shipped ball on a
// floor: door keys and their gates, sliding doors, levers and their copies, pressure plates,
// all talking over the trigger channel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "objects/ObjectDoor.h"
#include "objects/ObjectDoorKey.h"
#include "objects/ObjectKey.h"
#include "objects/ObjectSwitch.h"
#include "objects/ObjectSwitchPress.h"
#include "objects/ObjectTest.h"
#include "platform/content/TiledLevel.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/GamePlayScene.h"
#include "play/InputController.h"
#include "play/Player.h"
#include "play/Timeline.h"

namespace {

using rh::Json;
using Lines = std::vector<std::string>;

class KeysDoorsSwitchesTest : public objecttest::ObjectSoundTest {
 protected:
  void SetUp() override {
    ObjectSoundTest::SetUp();
    timeline.Watch(GameController::keyPickupEvent);
    timeline.Watch(GameController::keyActiveEvent);
    timeline.Watch(GameController::triggerEvent);
  }
  static Json Keyed(const char* templ, const char* type, const std::string& key, Json more = Json::object()) {
    Json fields = more;
    fields[type]["m_key"] = key;
    return {{"template", templ}, {"fields", fields}};
  }
  rh::GameObject* Key(const std::string& name, float x, float y = 0.5f) { return AddTree(Keyed("key-door", "ObjectKey", name), {x, y}); }
  rh::GameObject* Gate(const std::string& name, float x) { return AddTree(Keyed("gate", "ObjectDoorKey", name), {x, 2.3f}); }
  // Frames until the key's pickup effect has run its course and the key is held.
  void UntilHeld(ObjectKey* key) {
    Until([&] { return key->m_held; }, 3);
    ASSERT_TRUE(key->m_held);
  }
  std::vector<std::string> Since(size_t from) const {
    std::vector<std::string> all = timeline.Lines();
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
  }
  playtest::Timeline timeline;
};

TEST_F(KeysDoorsSwitchesTest, AKeyIsHeldOnlyWhenItsEffectEndsAndFliesToTheGateThatCallsIt) {
  // The key lies in the gate's sensor, so the ball touches both at once.
  rh::GameObject* gate = Gate("red", 10);
  rh::GameObject* keyObject = Key("red", 9);
  auto* key = keyObject->GetComponent<ObjectKey>();
  auto* door = gate->GetComponent<ObjectDoorKey>();
  rh::Ref<rh::GameObject> keyRef(keyObject);
  // Where the HUD's key icon stands in the world.
  rh::GameObject* icon = rh::GameObject::Create("key-icon", level->transform());
  icon->transform()->SetPosition({4, 7, 0});
  GamePlayScene::keyTarget = rh::Ref<rh::GameObject>(icon);
  Heard();
  BallTo(9);
  Until([&] { return key->m_stop; }, 1);
  EXPECT_FALSE(keyObject->activeSelf()) << "hidden while its effect plays";
  EXPECT_EQ(Heard(), Lines{"collect-item within 5 at 9,0.5"});
  Seconds(0.2);
  EXPECT_TRUE(timeline.entries.empty()) << "not held yet: the gate calls nothing";
  UntilHeld(key);
  Until([&] { return timeline.At("keyActiveEvent(\"red\",[10,2.3])") >= 0; }, 1);
  // From the icon, out-quadratic: most of the way in the first half of its half second.
  const rh::Vec3 from = keyObject->transform()->position();
  EXPECT_LT(std::hypot(from.x - 4, from.y - 7), 0.6f) << "leaves from the HUD's key icon";
  // Held, then called by the gate the ball is still in, then spent before it flies.
  EXPECT_EQ(timeline.Lines(), (Lines{"keyPickupEvent(1)", "keyActiveEvent(\"red\",[10,2.3])", "keyPickupEvent(0)"}));
  EXPECT_TRUE(keyObject->activeSelf()) << "flying";
  EXPECT_TRUE(MainModel::keys.empty());
  const double called = timeline.At("keyActiveEvent(\"red\",[10,2.3])");
  while (rh::Time::time() - called < 0.25 - 1e-6) Frames(1);
  const rh::Vec3 half = keyObject->transform()->position();
  EXPECT_LT(std::hypot(half.x - 10, half.y - 2.3f), 0.35f * std::hypot(4 - 10, 7 - 2.3f));
  Until([&] { return !keyRef; }, 2);
  EXPECT_NEAR(rh::Time::time() - called, 0.5, 0.05) << "half a second's flight";
  EXPECT_EQ(timeline.Lines().back(), "triggerEvent(\"red\",true)");
  // The halves part over half a second, then stop blocking.
  EXPECT_TRUE(door->m_stop);
  EXPECT_TRUE(door->m_topCollider->enabled());
  Seconds(0.6);
  EXPECT_NEAR(door->m_top->localPosition().y, 2.3f, 1e-4);
  EXPECT_NEAR(door->m_bot->localPosition().y, -2.3f, 1e-4);
  EXPECT_FALSE(door->m_topCollider->enabled());
  EXPECT_FALSE(door->m_botCollider->enabled());
  EXPECT_FALSE(door->m_collider->enabled());
  EXPECT_EQ(Heard(), Lines{"object-door-switch within 10 at 10,2.3 looping"});
  EXPECT_EQ(Looping(GameConstant::AUDIO_OBJECT_DOOR_SWITCH), 0) << "stopped when the upper half arrived";
  GamePlayScene::keyTarget.reset();
}

TEST_F(KeysDoorsSwitchesTest, AGateCallsOnceAndOnlyAPickedUpKeyAnswersOnePerCall) {
  // Three keys of one name: two picked up, one left lying.
  rh::GameObject* gate = Gate("red", 20);
  auto* a = Key("red", 5)->GetComponent<ObjectKey>();
  auto* b = Key("red", 8)->GetComponent<ObjectKey>();
  rh::GameObject* lying = Key("red", 60, 3);
  BallTo(5);
  UntilHeld(a);
  BallTo(8);
  UntilHeld(b);
  ASSERT_EQ(MainModel::keys.size(), 2u);
  rh::Ref<ObjectKey> aRef(a), bRef(b);
  const size_t before = timeline.entries.size();
  BallTo(19);
  Seconds(1);
  EXPECT_EQ(Since(before), (Lines{"keyActiveEvent(\"red\",[20,2.3])", "keyPickupEvent(1)", "triggerEvent(\"red\",true)"}))
      << "one key answers";
  EXPECT_TRUE(gate->GetComponent<ObjectDoorKey>()->m_stop);
  EXPECT_EQ(MainModel::keys, std::vector<std::string>{"red"}) << "the other stays held";
  ASSERT_NE(static_cast<bool>(aRef), static_cast<bool>(bRef)) << "one key went to the gate";
  EXPECT_FALSE((aRef ? aRef : bRef)->m_active);
  EXPECT_TRUE(lying->activeSelf()) << "the key still lying in the level stays there";
  EXPECT_FALSE(lying->GetComponent<ObjectKey>()->m_active);
  // Back into the opened gate: no second call.
  BallTo(25);
  Seconds(0.2);
  BallTo(20);
  Seconds(0.3);
  EXPECT_EQ(timeline.Count("keyActiveEvent(\"red\",[20,2.3])"), 1);
  EXPECT_EQ(MainModel::keys.size(), 1u);
}

TEST_F(KeysDoorsSwitchesTest, AHeldKeyWithoutItsGateStaysHeldAndEachGateCallsOnlyItsOwnKey) {
  auto* blue = Key("blue", 5)->GetComponent<ObjectKey>();
  auto* green = Key("green", 8)->GetComponent<ObjectKey>();
  Gate("green", 20);
  BallTo(5);
  UntilHeld(blue);
  BallTo(8);
  UntilHeld(green);
  BallTo(19);
  Seconds(1);
  EXPECT_EQ(MainModel::keys, std::vector<std::string>{"blue"});
  EXPECT_FALSE(blue->m_active);
  EXPECT_EQ(timeline.Count("triggerEvent(\"green\",true)"), 1);
}

TEST_F(KeysDoorsSwitchesTest, AGateOpensOnAnyMessageWithItsKeyOnce) {
  auto* gate = Gate("g", 20)->GetComponent<ObjectDoorKey>();
  Heard();
  GameController::DoTrigger("other", true);
  Frames(1);
  EXPECT_FALSE(gate->m_stop);
  GameController::DoTrigger("g", false);
  EXPECT_TRUE(gate->m_stop) << "even a message that says false";
  GameController::DoTrigger("g", true);
  Seconds(0.6);
  EXPECT_EQ(Heard(), Lines{"object-door-switch within 10 at 20,2.3 looping"}) << "opened once";
  EXPECT_FALSE(gate->m_botCollider->enabled());
}

TEST_F(KeysDoorsSwitchesTest, ADoorTogglesOnEveryMessageAndBlocksExactlyWhileNotFullyOpen) {
  auto* door = AddTree(Keyed("door", "ObjectDoor", "d"), {20, 0})->GetComponent<ObjectDoor>();
  rh::Transform* sliding = door->m_door.get();
  Heard();
  ASSERT_TRUE(door->m_collider->enabled());
  struct Step {
    const char* what;
    int message;     // -1 none, else the state it says (which the door ignores)
    double wait;     // seconds after it
    float y;         // where the sliding part is then (-1: on its way)
    bool blocking;
    int looping;
  } steps[] = {
      {"opening", 0, 0.5, -1, true, 1},    {"open", -1, 0.6, 4, false, 0},   {"closing blocks at once", 0, 0.1, -1, true, 1},
      {"closed", -1, 1, 0, true, 0},       {"opening again", 1, 0.5, -1, true, 1}, {"open again", -1, 0.6, 4, false, 0},
  };
  for (const Step& s : steps) {
    if (s.message >= 0) GameController::DoTrigger("d", s.message == 1);
    Seconds(s.wait);
    const float y = sliding->localPosition().y;
    if (s.y >= 0) {
      EXPECT_NEAR(y, s.y, 1e-4) << s.what;
    } else {
      EXPECT_TRUE(y > 0.05f && y < 3.95f) << s.what << ": at " << y;
    }
    EXPECT_EQ(door->m_collider->enabled(), s.blocking) << s.what;
    EXPECT_EQ(Looping(GameConstant::AUDIO_OBJECT_DOOR_SWITCH), s.looping) << s.what;
  }
  EXPECT_EQ(Heard(), Lines(3, "object-door-switch within 10 at 20,0 looping"));
}

TEST_F(KeysDoorsSwitchesTest, ADoorTurnedBackHalfWayTakesItsWholeTimeFromWhereItIs) {
  auto* door = AddTree(Keyed("door", "ObjectDoor", "d"), {20, 0})->GetComponent<ObjectDoor>();
  rh::Transform* sliding = door->m_door.get();
  Heard();
  GameController::DoTrigger("d", true);
  Seconds(0.5);
  const float halfWay = sliding->localPosition().y;
  ASSERT_GT(halfWay, 1);
  GameController::DoTrigger("d", true);
  EXPECT_TRUE(door->m_collider->enabled());
  Seconds(0.9);
  EXPECT_GT(sliding->localPosition().y, 0.01f) << "a full second back down, not half of one";
  Seconds(0.15);
  EXPECT_NEAR(sliding->localPosition().y, 0, 1e-4);
  EXPECT_EQ(Heard(), Lines{"object-door-switch within 10 at 20,0 looping"}) << "one motion sound throughout";
  EXPECT_EQ(Looping(GameConstant::AUDIO_OBJECT_DOOR_SWITCH), 0);
}

// A level with one door authored open, as the content tool converts it.
Json OpenDoorLevel() {
  Json door = {{"id", 1}, {"class", "door"}, {"x", 20 * 64}, {"y", 0}, {"point", true},
               {"properties", Json::array({{{"name", "m_key"}, {"type", "string"}, {"value", "d"}},
                                           {{"name", "m_isOpen"}, {"type", "bool"}, {"value", true}}})}};
  return {{"type", "map"}, {"orientation", "orthogonal"}, {"tilewidth", 64}, {"tileheight", 64},
          {"layers", Json::array({{{"type", "objectgroup"}, {"name", "objects"}, {"objects", Json::array({door})}}})}};
}

TEST_F(KeysDoorsSwitchesTest, ADoorAuthoredOpenLetsTheBallThroughUntilItIsClosed) {
  rh::LevelConversion conv = rh::ConvertTiledLevel(OpenDoorLevel(), "t", "t.tmj");
  ASSERT_TRUE(conv.errors.empty()) << conv.errors[0];
  rh::GameObject* placed = rh::Instantiate(conv.tree, level->transform(), "t.tmj");
  auto* door = placed->transform()->Find("door-1")->GetComponent<ObjectDoor>();
  // The content tool puts its sliding part at the open place; the door reads it as open.
  EXPECT_NEAR(door->m_door->localPosition().y, 4, 1e-4);
  EXPECT_NEAR(door->m_starPos.y, 0, 1e-4);
  EXPECT_TRUE(door->m_state);
  EXPECT_FALSE(door->m_collider->enabled()) << "an open door does not block";
  BallTo(17);
  ball->GetComponent<rh::Rigidbody2D>()->SetVelocity({8, 0});
  Seconds(1);
  EXPECT_GT(ball->transform()->position().x, 21) << "rolled through";
  GameController::DoTrigger("d", true);
  EXPECT_TRUE(door->m_collider->enabled()) << "closing blocks at once";
  Seconds(1.1);
  EXPECT_NEAR(door->m_door->localPosition().y, 0, 1e-4);
}

// Levers with a kinematic arm, turned by the test rather than pushed.
Json Lever(const Json& keys, const std::string& sync, bool invert = false) {
  return {{"template", "lever"},
          {"fields",
           {{"ObjectSwitch", {{"m_keys", keys}, {"m_syncKey", sync}, {"m_invert", invert}}},
            {"arm:Rigidbody2D", {{"bodyType", "Kinematic"}}}}}};
}

TEST_F(KeysDoorsSwitchesTest, TheLeverTheBallTouchedLastSendsAndTheOthersOfItsSyncKeyCopyIt) {
  auto* one = AddTree(Lever({"a", "b", "c"}, "S"), {10, 0})->GetComponent<ObjectSwitch>();
  auto* two = AddTree(Lever({"x"}, "S"), {20, 0})->GetComponent<ObjectSwitch>();
  auto* other = AddTree(Lever({"y"}, "T"), {30, 0})->GetComponent<ObjectSwitch>();
  Heard();
  auto turn = [&](ObjectSwitch* lever, float angle) {
    lever->m_switchJoin->SetLocalRotation(angle);
    Frames(2);
  };
  // No master yet: a lever changes state silently and nobody copies it.
  turn(one, 30);
  EXPECT_TRUE(one->m_on);
  EXPECT_FALSE(two->m_on);
  EXPECT_NEAR(two->m_switchJoin->localEulerZ(), 320, 1e-3);
  EXPECT_TRUE(Heard().empty());
  EXPECT_TRUE(timeline.entries.empty());
  turn(one, 320);
  EXPECT_FALSE(one->m_on);

  // The ball touches the second lever: it is master, and the first copies its arm and state.
  BallTo(20);
  Frames(3);
  BallTo(0);
  EXPECT_TRUE(two->m_master);
  EXPECT_FALSE(one->m_master);
  turn(two, 40);
  EXPECT_TRUE(two->m_on);
  EXPECT_TRUE(one->m_on) << "copied";
  EXPECT_NEAR(one->m_switchJoin->localEulerZ(), 40, 1e-3);
  EXPECT_NEAR(one->m_switchIcon->localEulerZ(), 40, 1e-3) << "its icon follows its arm";
  EXPECT_NEAR(other->m_switchJoin->localEulerZ(), 320, 1e-3) << "another sync key";
  EXPECT_EQ(timeline.Lines(), Lines{"triggerEvent(\"x\",true)"});
  EXPECT_EQ(Heard(), Lines{"object-switch within 5 at 20,0"});

  // The ball touches the first: it sends each of its keys with one sound per key.
  BallTo(10);
  Frames(3);
  BallTo(0);
  EXPECT_TRUE(one->m_master);
  EXPECT_FALSE(two->m_master);
  const size_t before = timeline.entries.size();
  turn(one, 330);
  EXPECT_FALSE(one->m_on);
  EXPECT_FALSE(two->m_on);
  EXPECT_EQ(Since(before), (Lines{"triggerEvent(\"a\",false)", "triggerEvent(\"b\",false)", "triggerEvent(\"c\",false)"}));
  EXPECT_EQ(Heard(), (Lines{"object-switch within 5 at 10,0", "object-switch within 5 at 10,0", "object-switch within 5 at 10,0"}));
  // Each change fires once.
  turn(one, 320);
  turn(one, 350);
  EXPECT_EQ(timeline.entries.size(), before + 3);
}

TEST_F(KeysDoorsSwitchesTest, ALeverTurnsOnAndOffAtItsAngles) {
  struct Case {
    bool invert;
    float angle;
    bool on;
  } cases[] = {
      // normal: on at 45 or less, off at 315 or more
      {false, 300, false}, {false, 46, false}, {false, 45, true}, {false, 10, true}, {false, 314, true}, {false, 315, false},
      // mirrored: on at 315 or more, off at 45 or less
      {true, 44, false}, {true, 314, false}, {true, 315, true}, {true, 46, true}, {true, 45, false},
  };
  auto* normal = AddTree(Lever({"n"}, "N"), {10, 0})->GetComponent<ObjectSwitch>();
  auto* mirrored = AddTree(Lever({"m"}, "M", true), {20, 0})->GetComponent<ObjectSwitch>();
  for (const Case& c : cases) {
    ObjectSwitch* lever = c.invert ? mirrored : normal;
    lever->m_switchJoin->SetLocalRotation(c.angle);
    Frames(1);
    EXPECT_EQ(lever->m_on, c.on) << (c.invert ? "mirrored" : "normal") << " at " << c.angle;
  }
}

// The arm's real hinge: pushed the way its limits allow, the arm swings through the upright.
TEST_F(KeysDoorsSwitchesTest, TheBallSwingsALeversArmThroughTheUprightTheWayItsHingeAllows) {
  struct Case {
    const char* what;
    bool invert;
    float from, speed;
  } cases[] = {{"a normal lever, pushed from the right", false, 14, -7}, {"a mirrored lever, pushed from the left", true, 6, 7}};
  for (const Case& c : cases) {
    rh::GameObject* g = AddTree({{"template", "lever"},
                                 {"fields", {{"ObjectSwitch", {{"m_keys", {"k"}}, {"m_invert", c.invert}}},
                                             {"arm:Transform", {{"rotation", c.invert ? 42 : 320}}},
                                             {"arm:HingeJoint2D", {{"limits", {{"min", 0}, {"max", c.invert ? 80 : -80}}}}}}}},
                                {10, 0});
    auto* lever = g->GetComponent<ObjectSwitch>();
    Seconds(0.5);
    EXPECT_FALSE(lever->m_on) << c.what << ": resting against its limit";
    BallTo(c.from);
    ball->GetComponent<rh::Rigidbody2D>()->SetVelocity({c.speed, 0});
    Until([&] { return lever->m_on; }, 2);
    EXPECT_TRUE(lever->m_on) << c.what << ": arm at " << lever->m_switchJoin->localEulerZ();
    rh::Destroy(g);
    BallTo(0);
    Frames(2);
  }
}

TEST_F(KeysDoorsSwitchesTest, ABallTouchingALeversArmGetsItsControlsBack) {
  AddTree(Lever({"k"}, "S"), {10, 0});
  ball->GetComponent<Player>()->LockMove();
  auto* body = ball->GetComponent<rh::Rigidbody2D>();
  auto pushRight = [&] {
    for (int i = 0; i < 10; ++i) {
      InputController::rightAction.Raise();
      Frames(1);
    }
    return body->velocity().x;
  };
  EXPECT_NEAR(pushRight(), 0, 0.05) << "locked";
  BallTo(10.9f);  // against the arm, which leans right
  Seconds(0.2);
  BallTo(8);
  EXPECT_GT(pushRight(), 1) << "given back by the arm";
}

TEST_F(KeysDoorsSwitchesTest, APlateStaysDownUntilTheLastBodyLeavesAndDrivesADoor) {
  // A plate wide enough for the ball and a box side by side.
  Json wide = Keyed("plate", "ObjectSwitchPress", "p");
  wide["fields"]["BoxCollider2D"]["size"] = {3, 0.6};
  wide["fields"]["button:BoxCollider2D"]["size"] = {3, 0.375};
  auto* plate = AddTree(wide, {10, 0})->GetComponent<ObjectSwitchPress>();
  auto* door = AddTree(Keyed("door", "ObjectDoor", "p"), {30, 0})->GetComponent<ObjectDoor>();
  rh::Transform* button = plate->m_button.get();
  const float raised = button->localPosition().y;
  ASSERT_GT(raised, 0.05f);
  Heard();
  BallTo(9.2f, 1.2f);
  Until([&] { return plate->m_on; }, 1);
  EXPECT_EQ(timeline.Lines(), Lines{"triggerEvent(\"p\",true)"});
  EXPECT_EQ(Heard(), (Lines{"object-switch-press within 5 at 10,0", "object-door-switch within 10 at 30,0 looping"}))
      << "the plate, then the door on its key";
  Seconds(0.25);
  EXPECT_NEAR(button->localPosition().y, 0, 1e-4) << "down in 0.2 s";
  // A box comes onto the plate too: nothing more.
  rh::GameObject* box = Add("box", {10.9f, 2});
  Seconds(1);
  EXPECT_EQ(plate->m_colliders.size(), 2u);
  EXPECT_EQ(timeline.Lines().size(), 1u);
  EXPECT_TRUE(Heard().empty());
  // The ball leaves: the box still holds it down.
  BallTo(0);
  Seconds(0.3);
  EXPECT_TRUE(plate->m_on);
  EXPECT_EQ(timeline.Lines().size(), 1u);
  EXPECT_TRUE(door->m_state) << "the door on its key is open";
  // The box goes: up in 0.2 s, false sent, no sound of its own.
  rh::Destroy(box);
  Frames(1);
  Seconds(0.25);
  EXPECT_FALSE(plate->m_on);
  EXPECT_NEAR(button->localPosition().y, raised, 1e-4);
  EXPECT_EQ(timeline.Lines(), (Lines{"triggerEvent(\"p\",true)", "triggerEvent(\"p\",false)"}));
  EXPECT_EQ(Heard(), Lines{"object-door-switch within 10 at 30,0 looping"}) << "only the door closing";
  EXPECT_FALSE(door->m_state);
}

}  // namespace
