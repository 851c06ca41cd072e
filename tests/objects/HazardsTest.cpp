// The hazards of a level, from the shipped templates, met by the shipped ball on a floor:
// damage on entry only, the saw's pace along its path, the mace's cycle and what it plays, the
// falling spike's sensor and release, and the spike strip as the content tool lays it out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "objects/ObjectFlax.h"
#include "objects/ObjectFlaxFall.h"
#include "objects/ObjectFlaxFallChild.h"
#include "objects/ObjectMace.h"
#include "objects/ObjectSaw.h"
#include "objects/ObjectTest.h"
#include "platform/content/TiledLevel.h"
#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Timeline.h"

namespace {

using rh::Json;

class HazardsTest : public objecttest::ObjectSoundTest {
 protected:
  static int Health() { return MainModel::health; }
};

TEST_F(HazardsTest, EachHazardHurtsOncePerEntryAndAgainOnEveryReturn) {
  struct Case {
    const char* what;
    Json tree;
    float x;  // where the ball stands inside it
  } cases[] = {
      // A blade that stays where it is: a path of one place.
      {"saw", {{"template", "saw"}, {"fields", {{"ObjectSaw", {{"m_path", {{20, 1, 0}, {20.01, 1, 0}}}}}}}}, 20},
      // A mace with no floor to drop to stays at the top, its head round the ball.
      {"mace", {{"template", "mace"}, {"fields", {{"ObjectMace", {{"m_layer", Json::array()}}}}}}, 40},
      // A strip that does not push, so the ball can stay in it.
      {"spike strip",
       {{"template", "spike-strip"},
        {"fields", {{"left:AreaEffector2D", {{"forceMagnitude", 0}}}, {"right:AreaEffector2D", {{"forceMagnitude", 0}}}}}},
       59},
      {"pillar", {{"template", "pillar"}}, 80},
  };
  const rh::Vec2 at[] = {{20, 1}, {40, 2.6f}, {60, 0.25f}, {80, 0}};
  int i = 0;
  for (const Case& c : cases) {
    AddTree(c.tree, at[i++]);
    MainModel::health = 100;
    BallTo(c.x);
    Seconds(1);
    EXPECT_EQ(Health(), 80) << c.what << ": once for coming in, not for staying";
    BallTo(c.x + 8);
    Seconds(0.3);
    EXPECT_EQ(Health(), 80) << c.what;
    BallTo(c.x);
    Seconds(0.5);
    EXPECT_EQ(Health(), 60) << c.what << ": again on coming back";
    BallTo(c.x + 8);
    Seconds(0.3);
  }
}

TEST_F(HazardsTest, ASawTakesItsMoveTimeForOnePassAtOneSpeedAndComesBack) {
  // Segments of 1 and 4 units: 2.5 units a second over a pass of 2 s.
  rh::GameObject* saw = AddTree({{"template", "saw"},
                                 {"fields", {{"ObjectSaw", {{"m_moveTime", 2}, {"m_path", {{0, 5, 0}, {1, 5, 0}, {5, 5, 0}}}}}}}},
                                {0, 5});
  rh::Transform* blade = saw->GetComponent<ObjectSaw>()->m_saw.get();
  EXPECT_FLOAT_EQ(blade->position().x, 0);
  const double start = rh::Time::time();
  struct Sample {
    double t;
    float x;
  } samples[] = {{0.2, 0.5f}, {0.4, 1}, {1.2, 3}, {2, 5}, {2.4, 4}, {3.6, 1}, {4, 0}, {4.4, 1}};
  for (const Sample& s : samples) {
    while (rh::Time::time() - start < s.t - 1e-6) Frames(1);
    EXPECT_NEAR(blade->position().x, s.x, 0.05) << "at " << s.t << " s";
    EXPECT_NEAR(blade->position().y, 5, 1e-4);
  }
}

TEST_F(HazardsTest, AMaceDropsWaitsAndRisesOnTheSameCurveWithItsChainSoundOnlyWhileMoving) {
  playtest::Timeline timeline;
  timeline.Watch(GameController::shakeCameraEvent);
  // Hung at y 6 over the floor: the head's tip rests 1.9 lower and drops to the floor.
  rh::GameObject* mace = AddTree({{"template", "mace"}}, {20, 6});
  auto* m = mace->GetComponent<ObjectMace>();
  const float top = 4.1f;
  rh::Transform* head = m->m_body.get();
  Heard();
  struct Frame {
    double t;
    float y;
    int chain;  // chain loops playing
  };
  std::vector<Frame> frames;
  const double start = rh::Time::time();
  while (rh::Time::time() - start < 11) {
    Frames(1);
    frames.push_back({rh::Time::time() - start, head->position().y, Looping(GameConstant::AUDIO_OBJECT_DOOR_SWITCH)});
    EXPECT_NEAR(m->m_line->size.y, top - head->position().y, 1e-3) << "the chain reaches the head";
  }
  auto first = [&](double after, auto pred) {
    for (const Frame& f : frames)
      if (f.t > after && pred(f)) return f.t;
    return -1.0;
  };
  auto yAt = [&](double t) {
    for (const Frame& f : frames)
      if (f.t >= t - 1e-6) return f.y;
    return -1.0f;
  };
  // The drop leaves the top too slowly to see at first: its start is when the chain starts.
  const double drop = first(0, [](const Frame& f) { return f.chain == 1; });
  const double landed = first(drop, [](const Frame& f) { return f.y < 1e-4f; });
  const double rise = first(landed, [](const Frame& f) { return f.y > 1e-4f; });
  const double back = first(rise, [](const Frame& f) { return f.chain == 0; });
  const double again = first(back, [](const Frame& f) { return f.chain == 1; });
  EXPECT_NEAR(drop, 2, 0.05) << "waits 2 s at the top";
  EXPECT_NEAR(landed - drop, 2, 0.05) << "drops in 2 s";
  EXPECT_NEAR(rise - landed, 2, 0.05) << "waits 2 s on the floor";
  EXPECT_NEAR(back - rise, 2, 0.05) << "rises in 2 s";
  EXPECT_NEAR(again - back, 2, 0.05) << "and goes round again";
  EXPECT_FLOAT_EQ(yAt(drop - 0.05), top);
  EXPECT_FLOAT_EQ(yAt(back), top) << "back at the top when the chain stops";
  // In-quintic: a thirty-second of the way halfway through the drop; the rise is the same
  // curve backwards, three quarters of the way up after a quarter of its time.
  EXPECT_NEAR(yAt(drop + 1), top - top * std::pow(0.5f, 5.0f), 0.03);
  EXPECT_NEAR(yAt(rise + 0.5), top - top * std::pow(0.75f, 5.0f), 0.08);
  EXPECT_LT(yAt(rise + 0.5), yAt(rise + 1.5) - 0.5f) << "slower near the top";
  // The chain sounds exactly while the head moves.
  for (const Frame& f : frames) {
    const double margin = 1.5 / 60;
    auto in = [&](double a, double b) { return f.t > a + margin && f.t < b - margin; };
    auto out = [&](double a, double b) { return f.t < a - margin || f.t > b + margin; };
    if (in(drop, landed) || in(rise, back)) {
      EXPECT_EQ(f.chain, 1) << "moving at " << f.t;
    }
    if (out(drop, landed) && out(rise, back) && out(again, 99)) {
      EXPECT_EQ(f.chain, 0) << "resting at " << f.t;
    }
  }
  // Its zone is 12 wide: its sounds carry 6. The impact is heard at the head, on the floor.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"object-door-switch within 6 at 20,6 looping", "object-mace within 6 at 20,0",
                                               "object-door-switch within 6 at 20,6 looping",
                                               "object-door-switch within 6 at 20,6 looping"}));
  EXPECT_TRUE(timeline.entries.empty()) << "the ball is outside its zone";

  // Inside the zone (away from the head) the next impact, at 12 s, shakes the camera.
  BallTo(16);
  while (rh::Time::time() - start < 12.2) Frames(1);
  ASSERT_EQ(timeline.Lines(), std::vector<std::string>{"shakeCameraEvent"});
  EXPECT_NEAR(timeline.entries[0].first - start, 12, 0.05);
  BallTo(0);
  while (rh::Time::time() - start < 20.2) Frames(1);
  EXPECT_EQ(timeline.Lines().size(), 1u) << "and only while the ball is inside";
}

TEST_F(HazardsTest, AMaceWithNoFloorBelowStaysWhereItIsAndIsSilent) {
  rh::GameObject* mace = AddTree({{"template", "mace"}}, {150, 6});  // past the floor's end
  rh::Transform* head = mace->GetComponent<ObjectMace>()->m_body.get();
  Heard();
  Seconds(9);
  EXPECT_FLOAT_EQ(head->position().y, 4.1f);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(HazardsTest, AFallingSpikesSensorReachesTheGroundBelowIt) {
  struct Case {
    const char* what;
    Json layers;
    rh::Vec2 size, offset;
  } cases[] = {
      {"over the floor", Json::array({"Ground"}), {0.9f, 6}, {0, -3}},
      {"with nothing below it counting as ground", Json::array({"Border"}), {0.9f, 1.5f}, {0, -0.75f}},
  };
  float x = 10;
  for (const Case& c : cases) {
    rh::GameObject* spike =
        AddTree({{"template", "spike-fall"}, {"fields", {{"ObjectFlaxFall", {{"m_layerGround", c.layers}}}}}}, {x, 6});
    x += 10;
    Frames(1);
    const rh::BoxCollider2D* sensor = spike->GetComponent<ObjectFlaxFall>()->m_bodyBox.get();
    EXPECT_NEAR(sensor->size().x, c.size.x, 1e-4) << c.what;
    EXPECT_NEAR(sensor->size().y, c.size.y, 1e-4) << c.what;
    EXPECT_NEAR(sensor->offset().x, c.offset.x, 1e-4) << c.what;
    EXPECT_NEAR(sensor->offset().y, c.offset.y, 1e-4) << c.what;
  }
}

TEST_F(HazardsTest, AFallingSpikeFallsAfterItsDelayAndBreaksOnWhatItMeets) {
  struct Case {
    const char* what;
    float delay;
    bool ballStays;
    int health;
  } cases[] = {
      {"no delay, the ball under it", 0, true, 80},
      {"half a second, the ball gone", 0.5f, false, 100},
  };
  float x = 10;
  for (const Case& c : cases) {
    MainModel::health = 100;
    rh::GameObject* spike =
        AddTree({{"template", "spike-fall"}, {"fields", {{"ObjectFlaxFall", {{"m_timeDelay", c.delay}}}}}}, {x, 6});
    rh::Ref<rh::GameObject> spikeRef(spike);
    auto* fall = spike->GetComponent<ObjectFlaxFall>();
    Frames(1);
    BallTo(x);
    Until([&] { return fall->m_fall; }, 1);
    ASSERT_TRUE(fall->m_fall) << c.what;
    EXPECT_FALSE(fall->m_bodyBox->enabled()) << c.what;
    const double released = rh::Time::time();
    if (!c.ballStays) BallTo(x + 6);
    Until([&] { return fall->m_bodyRigid->bodyType() == rh::RigidbodyType2D::Dynamic; }, 2);
    EXPECT_NEAR(rh::Time::time() - released, c.delay == 0 ? 1.0 / 60 : c.delay, 0.02)
        << c.what << ": dynamic after the delay (next frame for none)";
    const float tipY = spike->transform()->Find("tip")->position().y;
    EXPECT_GT(tipY, 4.5f) << c.what << ": it had not moved";
    Until([&] { return !spikeRef; }, 3);
    EXPECT_FALSE(spikeRef) << c.what << ": broken";
    EXPECT_EQ(Health(), c.health) << c.what;
    // Its effect, under the spike's parent, where the tip met the ball or the ground.
    rh::Transform* effect = level->transform()->Find("effect-spike-break");
    ASSERT_NE(effect, nullptr) << c.what;
    EXPECT_NEAR(effect->position().x, x, 0.05) << c.what;
    EXPECT_LT(effect->position().y, c.ballStays ? 1.6f : 0.5f) << c.what;
    rh::Destroy(effect->gameObject());
    BallTo(x + 6);
    Frames(2);
    x += 10;
  }
}

TEST_F(HazardsTest, AReleasedSpikeIgnoresTheBallComingBackUnderIt) {
  rh::GameObject* spike =
      AddTree({{"template", "spike-fall"}, {"fields", {{"ObjectFlaxFall", {{"m_timeDelay", 1}}}}}}, {10, 6});
  auto* fall = spike->GetComponent<ObjectFlaxFall>();
  Frames(1);
  BallTo(10);
  Until([&] { return fall->m_fall; }, 1);
  const double released = rh::Time::time();
  BallTo(16);
  Seconds(0.3);
  BallTo(10);
  Until([&] { return fall->m_bodyRigid->bodyType() == rh::RigidbodyType2D::Dynamic; }, 3);
  EXPECT_NEAR(rh::Time::time() - released, 1, 0.02) << "the first entry's delay, not a second one";
}

// A level of one spike strip drawn as a rectangle, as the content tool converts it.
Json StripLevel(const Json& strip) {
  Json o = strip;
  o["id"] = 1;
  o["class"] = "spike-strip";
  return {{"type", "map"}, {"orientation", "orthogonal"}, {"tilewidth", 64}, {"tileheight", 64},
          {"layers", Json::array({{{"type", "objectgroup"}, {"name", "objects"}, {"objects", Json::array({o})}}})}};
}

TEST_F(HazardsTest, TheContentToolLaysOutAStripFromItsWidthAndSetsItsPush) {
  struct Case {
    const char* what;
    Json object;
    float width, force;
  } cases[] = {
      {"a rectangle 3 wide", {{"x", 0}, {"y", -32}, {"width", 192}, {"height", 32}}, 3, 10000},
      {"a rectangle 8 wide pushing less",
       {{"x", 0}, {"y", -32}, {"width", 512}, {"height", 32},
        {"properties", Json::array({{{"name", "m_forceMagnitude"}, {"type", "int"}, {"value", 2500}}})}},
       8, 2500},
      {"a point keeps the template's width", {{"x", 0}, {"y", 0}, {"point", true}}, 5, 10000},
      {"a point with a width of its own",
       {{"x", 0}, {"y", 0}, {"point", true},
        {"properties", Json::array({{{"name", "m_width"}, {"type", "float"}, {"value", 2}}})}},
       2, 10000},
  };
  for (const Case& c : cases) {
    rh::LevelConversion conv = rh::ConvertTiledLevel(StripLevel(c.object), "t", "t.tmj");
    ASSERT_TRUE(conv.errors.empty()) << c.what << ": " << conv.errors[0];
    rh::GameObject* level = rh::Instantiate(conv.tree, nullptr, "t.tmj");
    ASSERT_NE(level, nullptr) << c.what;
    auto* strip = level->transform()->Find("spike-strip-1")->GetComponent<ObjectFlax>();
    EXPECT_FLOAT_EQ(strip->m_width, c.width) << c.what;
    for (auto [side, sign] : {std::pair{strip->m_left.get(), -1.0f}, std::pair{strip->m_right.get(), 1.0f}}) {
      EXPECT_FLOAT_EQ(side->size().x, c.width / 2) << c.what;
      EXPECT_FLOAT_EQ(side->size().y, 0.45f) << c.what << ": height kept";
      EXPECT_FLOAT_EQ(side->transform()->localPosition().x, sign * c.width / 4) << c.what;
      EXPECT_FLOAT_EQ(side->transform()->localPosition().y, 0) << c.what;
      EXPECT_FLOAT_EQ(side->GetComponent<rh::AreaEffector2D>()->forceMagnitude, c.force) << c.what;
    }
    EXPECT_FLOAT_EQ(strip->m_item->size.x, c.width) << c.what;
    EXPECT_FLOAT_EQ(strip->m_item->size.y, 0.5f) << c.what;
    rh::Destroy(level);
    Frames(1);
  }
}

TEST_F(HazardsTest, AStripThrowsTheBallBackOutOfTheSideItCameIn) {
  AddTree({{"template", "spike-strip"}}, {30, 0.25f});
  struct Case {
    float x;
    int sign;
  } cases[] = {{28, -1}, {32, 1}};
  for (const Case& c : cases) {
    MainModel::health = 100;
    BallTo(c.x);
    Steps(3);
    auto* body = ball->GetComponent<rh::Rigidbody2D>();
    EXPECT_GT(body->velocity().x * c.sign, 3) << "in at " << c.x;
    EXPECT_EQ(Health(), 80) << "in at " << c.x;
    BallTo(0);
    Steps(2);
  }
}

}  // namespace
