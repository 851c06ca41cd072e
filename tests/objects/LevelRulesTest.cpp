// The game's rules for its levels, as the level converter applies them to Tiled maps placing the
// shipped templates: what every level root carries and what a level must hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/TiledLevel.h"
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
      {"boss9", rh::Json::array({Object(1, "home"), Object(2, "star")}), {"boss9.tmj: a boss level must not have stars (it has 1)"}},
      {"boss9", rh::Json::array({Object(1, "home")}), {}},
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

}  // namespace
