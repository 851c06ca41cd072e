// The game's rules for its levels, as the level converter applies them to Tiled maps placing the
// shipped templates: what every level root carries and what a level must hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/TiledLevel.h"
#include "platform/scene/Template.h"
#include "play/PlayTest.h"

namespace {

using Lines = std::vector<std::string>;

// A map of `objects` with a ball and a floor and a ceiling round them (the objects' ids stay
// below 90).
rh::Json Map(rh::Json objects, const rh::Json& properties = rh::Json::array()) {
  objects.push_back({{"id", 90}, {"class", "player"}, {"x", 0}, {"y", -32}, {"point", true}});
  for (const int y : {128, -640})
    objects.push_back({{"id", y > 0 ? 91 : 92}, {"class", "border"}, {"x", -128}, {"y", y},
                       {"polygon", rh::Json::parse(R"([{"x":0,"y":0},{"x":1280,"y":0},{"x":1280,"y":64},{"x":0,"y":64}])")}});
  return {{"type", "map"},      {"orientation", "orthogonal"}, {"tilewidth", 64}, {"tileheight", 64},
          {"properties", properties},
          {"layers", rh::Json::array({{{"type", "objectgroup"}, {"name", "objects"}, {"objects", objects}}})}};
}

// Objects are listed with rh::Json::array: a braced list of one json would copy that one.
rh::Json Object(int id, const char* cls, const rh::Json& properties = rh::Json::array()) {
  return {{"id", id}, {"class", cls}, {"x", 64 * id}, {"y", 0}, {"point", true}, {"properties", properties}};
}

class LevelRulesTest : public playtest::PlayTest {
 protected:
  // The converter's and the rules' complaints about a level.
  static Lines Problems(const std::string& level, const rh::Json& map) {
    const std::string file = level + ".tmj";
    rh::LevelConversion c = rh::ConvertTiledLevel(map, level, file);
    if (!c.errors.empty()) return c.errors;
    return rh::CheckLevelRules(c.tree, level, file);
  }
};

TEST_F(LevelRulesTest, ALevelNeedsAGoalStarsTaggedStarAndNoStarsWhenABossIsTheTarget) {
  const rh::Json coinTag = rh::Json::array({{{"name", "tag"}, {"type", "string"}, {"value", "coin"}}});
  struct Case {
    const char* level;
    rh::Json objects;
    Lines problems;
  } cases[] = {
      {"9", rh::Json::array({Object(1, "home"), Object(2, "star"), Object(3, "rescue-ball")}), {}},
      {"9", rh::Json::array({Object(2, "star")}), {"9.tmj: the level has no goal (ObjectHome)"}},
      {"9",
       rh::Json::array({Object(1, "home"), Object(2, "star", coinTag), Object(3, "rescue-ball", coinTag)}),
       {"9.tmj: object 'star-2': ObjectStar must be tagged \"star\" (it is tagged \"coin\")",
        "9.tmj: object 'rescue-ball-3': ObjectBall must be tagged \"star\" (it is tagged \"coin\")",
        "9.tmj: nothing for the goal to count (no star or ball to rescue tagged \"star\", and no boss)"}},
      {"boss9",
       rh::Json::array({Object(1, "home"), Object(2, "star"), Object(3, "boss1")}),
       {"boss9.tmj: a boss level must not have stars (it has 1)"}},
      {"boss9", rh::Json::array({Object(1, "home"), Object(3, "boss1")}), {}},
      {"boss9", rh::Json::array({Object(1, "home")}), {"boss9.tmj: a boss level (named \"boss…\") has no boss"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Problems(c.level, Map(c.objects)), c.problems) << c.objects.dump();
}

TEST_F(LevelRulesTest, MapPropertiesSetTheSkipTimingAndTheLookOfEveryLevelRoot) {
  const rh::Json properties = rh::Json::parse(R"([
    {"name": "theme", "type": "string", "value": "winter"},
    {"name": "MapConfig.m_visibleTime", "type": "float", "value": 5}
  ])");
  rh::LevelConversion c = rh::ConvertTiledLevel(Map(rh::Json::array({Object(1, "home")}), properties), "9", "9.tmj");
  ASSERT_EQ(c.errors, Lines{});
  EXPECT_EQ(c.tree["components"], rh::Json::parse(R"([
    {"type": "MapConfig", "m_visibleTime": 5},
    {"type": "LevelTheme", "m_theme": "winter"}
  ])"));

  const rh::Json unknown = rh::Json::parse(R"([{"name": "weather", "type": "string", "value": "rain"},
                                               {"name": "Sky.m_colour", "type": "string", "value": "grey"}])");
  EXPECT_EQ(rh::ConvertTiledLevel(Map(rh::Json::array({Object(1, "home")}), unknown), "9", "9.tmj").errors,
            (Lines{"9.tmj: unknown map property 'weather'", "9.tmj: unknown map property 'Sky.m_colour'"}));
}

// A Tiled polyline or rectangle of a class, at (x, y) in pixels.
rh::Json Polyline(int id, const char* cls, const rh::Json& points, const rh::Json& properties = rh::Json::array()) {
  rh::Json pts = rh::Json::array();
  for (const auto& p : points) pts.push_back({{"x", p[0]}, {"y", p[1]}});
  return {{"id", id}, {"class", cls}, {"x", 64 * id}, {"y", -256}, {"polyline", pts}, {"properties", properties}};
}
rh::Json Rectangle(int id, const char* cls, double w, double h) {
  return {{"id", id}, {"class", cls}, {"x", 64 * id}, {"y", -320}, {"width", w}, {"height", h}};
}
rh::Json Keys(const char* privateKey, const char* publicKey) {
  return rh::Json::array({{{"name", "m_privateKey"}, {"type", "string"}, {"value", privateKey}},
                          {{"name", "m_publicKey"}, {"type", "string"}, {"value", publicKey}}});
}

TEST_F(LevelRulesTest, CarriersNeedARouteOrARailAndTeleportsAPartner) {
  const rh::Json low = rh::Json::array({{{"name", "m_height"}, {"type", "float"}, {"value", 1}}});
  struct Case {
    const char* what;
    rh::Json objects;
    Lines problems;
  } cases[] = {
      {"a shuttling island", rh::Json::array({Polyline(2, "island", {{0, 0}, {320, 0}})}), {}},
      {"an island placed as a point", rh::Json::array({Object(2, "island")}),
       {"9.tmj: object 'level-9/island-2': ObjectIsland has no route: draw it as a polyline of two points or more (m_path has 0)"}},
      {"an island of one point", rh::Json::array({Polyline(2, "island", {{0, 0}})}),
       {"9.tmj: object 'level-9/island-2': ObjectIsland has no route: draw it as a polyline of two points or more (m_path has 1)"}},
      {"a cable car on a sloping rail", rh::Json::array({Polyline(2, "cable-car", {{0, 0}, {640, -384}})}), {}},
      {"a cable car on a rectangle", rh::Json::array({Rectangle(2, "cable-car", 640, 128)}), {}},
      {"a cable car placed as a point", rh::Json::array({Object(2, "cable-car")}),
       {"9.tmj: object 'level-9/cable-car-2': ObjectCar has no rail to travel: draw it as a polyline or rectangle longer than "
        "2.3 (the rail is 0 long)"}},
      {"a cable car on a rail no longer than its cabin", rh::Json::array({Rectangle(2, "cable-car", 128, 64)}),
       {"9.tmj: object 'level-9/cable-car-2': ObjectCar has no rail to travel: draw it as a polyline or rectangle longer than "
        "2.3 (the rail is 2 long)"}},
      {"an elevator", rh::Json::array({Object(2, "elevator")}), {}},
      {"an elevator shorter than its floor", rh::Json::array({Object(2, "elevator", low)}),
       {"9.tmj: object 'level-9/elevator-2': ObjectElevator has no shaft to travel: m_height must be more than 1.1 (it is 1)"}},
      {"a pair of teleports", rh::Json::array({Object(2, "teleport", Keys("a", "b")), Object(3, "teleport", Keys("b", "a"))}), {}},
      {"a one-way link", rh::Json::array({Object(2, "teleport", Keys("a", "b")), Object(3, "teleport", Keys("b", "c"))}), {}},
      {"a teleport alone", rh::Json::array({Object(2, "teleport", Keys("a", "a"))}),
       {"9.tmj: object 'level-9/teleport-2': ObjectTeleport has no partner: no other teleport has the private key \"a\" (its "
        "public key) or the public key \"a\" (its private key)"}},
      {"two teleports on unrelated keys",
       rh::Json::array({Object(2, "teleport", Keys("a", "b")), Object(3, "teleport", Keys("c", "d"))}),
       {"9.tmj: object 'level-9/teleport-2': ObjectTeleport has no partner: no other teleport has the private key \"b\" (its "
        "public key) or the public key \"a\" (its private key)",
        "9.tmj: object 'level-9/teleport-3': ObjectTeleport has no partner: no other teleport has the private key \"d\" (its "
        "public key) or the public key \"c\" (its private key)"}},
  };
  for (const Case& c : cases) {
    rh::Json objects = c.objects;
    objects.push_back(Object(1, "home"));
    objects.push_back(Object(9, "star"));
    EXPECT_EQ(Problems("9", Map(objects)), c.problems) << c.what;
  }
  // A cloud made without its own body cannot vanish.
  rh::Templates::Register("flat-cloud", rh::Json::parse(R"({"name": "flat-cloud", "components": [{"type": "ObjectCloud"}]})"));
  EXPECT_EQ(Problems("9", Map(rh::Json::array({Object(1, "home"), Object(2, "cloud"), Object(3, "flat-cloud"), Object(9, "star")}))),
            Lines{"9.tmj: object 'level-9/flat-cloud-3': ObjectCloud needs a BoxCollider2D and a SkeletonAnimation of "
                  "its own, on its object"});
}

TEST_F(LevelRulesTest, ACableCarsRailIsAPolylinesEndsOrARectanglesTopEdge) {
  const rh::Json objects = rh::Json::array(
      {Polyline(2, "cable-car", {{0, 0}, {320, -128}, {640, -384}}), Rectangle(3, "cable-car", 768, 128)});
  rh::LevelConversion c = rh::ConvertTiledLevel(Map(objects), "9", "9.tmj");
  ASSERT_EQ(c.errors, Lines{});
  const rh::Json& line = c.tree["children"][0];
  EXPECT_EQ(line["position"], rh::Json::parse("[2, 4, 0]"));
  EXPECT_EQ(line["fields"]["ObjectCar"], rh::Json::parse(R"({"m_startPoint": [0, 0], "m_endPoint": [10, 6]})"));
  const rh::Json& rect = c.tree["children"][1];
  EXPECT_EQ(rect["position"], rh::Json::parse("[9, 4, 0]")) << "at its centre";
  EXPECT_EQ(rect["fields"]["ObjectCar"], rh::Json::parse(R"({"m_startPoint": [-6, 1], "m_endPoint": [6, 1]})"));
}

TEST_F(LevelRulesTest, ThePalettesPropertiesAreFieldsOfTheTemplatesItPlaces) {
  const rh::Json palette = playtest::ContentJson("levels/objects.tsj");
  int checked = 0;
  for (const auto& tile : palette["tiles"]) {
    const std::string cls = tile.value("type", "");
    if (!tile.contains("properties") || !rh::Templates::Find(cls)) continue;
    rh::Json object = Object(2, cls.c_str(), tile["properties"]);
    rh::LevelConversion c = rh::ConvertTiledLevel(Map(rh::Json::array({object})), "9", "9.tmj");
    EXPECT_EQ(c.errors, Lines{}) << cls;
    rh::BuildResult built = rh::BuildTree(c.tree, "9.tmj");
    EXPECT_EQ(built.errors, Lines{}) << cls << ": its values must suit the fields";
    ++checked;
  }
  EXPECT_GE(checked, 5) << "the elevator, island, cloud, spring and teleport have properties";
}

}  // namespace
