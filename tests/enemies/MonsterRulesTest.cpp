// What `rollhome-content check` asks of the monsters of a level, naming file and object: fliers
// with a path, zones under their monster, bullets with their shoot points, and the chasers' tag on
// chasers alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/TiledLevel.h"
#include "play/PlayTest.h"

namespace {

using Lines = std::vector<std::string>;

rh::Json Map(const rh::Json& objects) {
  return {{"type", "map"},
          {"orientation", "orthogonal"},
          {"tilewidth", 64},
          {"tileheight", 64},
          {"layers", rh::Json::array({{{"type", "objectgroup"}, {"name", "objects"}, {"objects", objects}}})}};
}
rh::Json Point(int id, const char* cls, const rh::Json& properties = rh::Json::array()) {
  return {{"id", id}, {"class", cls}, {"x", 64 * id}, {"y", 0}, {"point", true}, {"properties", properties}};
}
rh::Json Polyline(int id, const char* cls) {
  return {{"id", id}, {"class", cls}, {"x", 64 * id}, {"y", -128}, {"polyline", {{{"x", 0}, {"y", 0}}, {{"x", 256}, {"y", 0}}}}};
}
rh::Json Tag(const char* tag) { return rh::Json::array({{{"name", "tag"}, {"type", "string"}, {"value", tag}}}); }

// A square polygon, `side` units wide, its top-left corner at (x, y) units.
rh::Json Square(int id, const char* cls, float x, float y, float side, const rh::Json& properties = rh::Json::array()) {
  const float s = 64 * side;
  return {{"id", id},
          {"class", cls},
          {"x", 64 * x},
          {"y", -64 * y},
          {"polygon", {{{"x", 0}, {"y", 0}}, {{"x", s}, {"y", 0}}, {{"x", s}, {"y", s}}, {{"x", 0}, {"y", s}}}},
          {"properties", properties}};
}

class MonsterRulesTest : public playtest::PlayTest {
 protected:
  // The rules' complaints about the monsters of a map holding a ball, a goal, a star and a border
  // round them besides them.
  static Lines Problems(rh::Json objects) {
    objects.push_back(Point(90, "home"));
    objects.push_back(Point(91, "star"));
    objects.push_back(Point(92, "player"));
    objects.push_back(Square(93, "border", -10, 20, 200));
    rh::LevelConversion c = rh::ConvertTiledLevel(Map(objects), "9", "9.tmj");
    if (!c.errors.empty()) return c.errors;
    return rh::CheckLevelRules(c.tree, "9", "9.tmj");
  }
  // The same for a level tree written out (objects no map can place).
  static Lines TreeProblems(const rh::Json& children) {
    rh::Json tree{{"name", "level-9"}, {"children", children}};
    tree["children"].push_back({{"template", "home"}, {"name", "home"}});
    tree["children"].push_back({{"template", "star"}, {"name", "star"}});
    tree["children"].push_back({{"template", "player"}, {"name", "ball"}});
    tree["children"].push_back({{"template", "border"},
                                {"name", "border"},
                                {"fields", {{"LevelShape", {{"m_points", {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}}}}}}});
    return rh::CheckLevelRules(tree, "9", "9.tmj");
  }
};

TEST_F(MonsterRulesTest, AFlierNeedsAPathDrawnAsAPolyline) {
  struct Case {
    rh::Json objects;
    Lines problems;
  } cases[] = {
      {rh::Json::array({Polyline(1, "monster-fly1"), Polyline(2, "monster-fly2"), Polyline(3, "monster-fly3")}), {}},
      {rh::Json::array({Point(1, "monster-fly1"), Point(2, "monster-fly2"), Point(3, "monster-fly3")}),
       {"9.tmj: object 'level-9/monster-fly1-1': ObjectMonsterFly1 has no path: draw it as a polyline of two points or more (m_path has 0)",
        "9.tmj: object 'level-9/monster-fly2-2': ObjectMonsterFly2 has no path: draw it as a polyline of two points or more (m_path has 0)",
        "9.tmj: object 'level-9/monster-fly3-3': ObjectMonsterFly3 has no path: draw it as a polyline of two points or more (m_path has 0)"}},
      {rh::Json::array({Point(1, "monster-static"), Point(2, "monster-move-flat"), Point(3, "monster-move-updown"),
                        Point(4, "monster-fire"), Point(5, "monster-follow")}),
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Problems(c.objects), c.problems) << c.objects.dump();
}

TEST_F(MonsterRulesTest, AZoneNeedsItsMonsterAboveItAndABulletItsShootPoints) {
  const rh::Json zone = rh::Json::parse(R"({"name": "lost-zone", "children": [{"name": "zone", "components": [
      {"type": "BoxCollider2D", "isTrigger": true}, {"type": "ObjectMonsterMoveUpDownChild"}]}]})");
  const rh::Json top = rh::Json::parse(R"({"name": "cap", "components": [{"type": "ObjectMonsterFireTop"}]})");
  // A cannon's top under a bat: a monster above it, but not its kind.
  const rh::Json wrong = rh::Json::parse(R"({"template": "monster-fly1", "name": "bat", "fields": {"ObjectMonsterFly1": {"m_path": [[0, 0, 0], [1, 0, 0]]}},
      "children": [{"name": "cap", "components": [{"type": "ObjectMonsterFireTop"}]}]})");
  EXPECT_EQ(TreeProblems(rh::Json::array({zone, top, wrong})),
            (Lines{"9.tmj: object 'level-9/lost-zone/zone': ObjectMonsterMoveUpDownChild has no ObjectMonsterMoveUpDown above it: put the "
                   "zone under its monster, or it never hurts nor kills",
                   "9.tmj: object 'level-9/cap': ObjectMonsterFireTop has no ObjectMonsterFire above it: put the zone under its monster, or "
                   "it never hurts nor kills",
                   "9.tmj: object 'level-9/bat/cap': ObjectMonsterFireTop has no ObjectMonsterFire above it: put the zone under its monster, "
                   "or it never hurts nor kills"}));
  EXPECT_EQ(Problems(rh::Json::array({Point(1, "monster-bullet")})),
            (Lines{"9.tmj: object 'level-9/monster-bullet-1': ObjectMonsterFireBullet needs m_shootPoint and m_startShootPoint (nodes "
                   "of its shooter: it starts at the first and flies away from the second)"}));
}

// The mend: ground that walkers patrol is not tagged "monster-move-ground", or a pressure plate
// on it would stay down; the chaser keeps its tag.
TEST_F(MonsterRulesTest, OnlyChasersCarryTheChasersTag) {
  EXPECT_EQ(Problems(rh::Json::array({Square(1, "ground", 1, -1, 2, Tag("monster-move-ground")), Point(2, "monster-move-flat", Tag("monster-move-ground")),
                                      Point(3, "monster-follow", Tag("ground"))})),
            (Lines{"9.tmj: object 'level-9/ground-1': only a chaser (ObjectMonsterFollow) may carry the tag \"monster-move-ground\": a "
                   "pressure plate would count this object as standing on it",
                   "9.tmj: object 'level-9/monster-move-flat-2': only a chaser (ObjectMonsterFollow) may carry the tag "
                   "\"monster-move-ground\": a pressure plate would count this object as standing on it",
                   "9.tmj: object 'level-9/monster-follow-3': ObjectMonsterFollow must be tagged \"monster-move-ground\" (it is tagged "
                   "\"ground\"): plates, carriers and teleports know it by that tag"}));
}

}  // namespace
