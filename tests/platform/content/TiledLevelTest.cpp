/*
 * Converts small Tiled maps, written as inline JSON, into template trees and checks either the
 * tree itself or the game objects BuildTree makes from it. The components defined here give the
 * map's properties, paths and outlines fields to land in, and registered templates supply the
 * classes that map objects name. Templates and level rules are global, so the fixture sets up the
 * common templates before each test and clears both afterwards. Component types and the authoring
 * step are registered during static initialisation and stay for the whole run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/content/TiledLevel.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/Template.h"

using namespace rh;
using nlohmann::json;

namespace {

// Its fields take three kinds of map data: a polyline, a plain number and a link to another
// object. The default of 4 differs from the values the maps set, so a property that was not
// applied shows up.
class Mover : public Component {
 public:
  RH_COMPONENT_TYPE(Mover)
  std::vector<Vec3> m_path;
  float m_moveTime = 4;
  Ref<GameObject> m_partner;
};
RH_REGISTER_COMPONENT(Mover, RH_FIELD(m_path), RH_FIELD(m_moveTime), RH_FIELD(m_partner));

// Receives the outline of an object drawn as a rectangle, as corner points relative to the
// object's centre.
class Shape : public Component {
 public:
  RH_COMPONENT_TYPE(Shape)
  std::vector<Vec2> m_points;
};
RH_REGISTER_COMPONENT(Shape, RH_FIELD(m_points));

// The smallest map the tests need: one object layer, with 64-pixel tiles. The expected positions
// follow from that tile size, as 64 pixels make one world unit.
json Map(json objects) {
  return {{"type", "map"}, {"orientation", "orthogonal"}, {"tilewidth", 64}, {"tileheight", 64},
          {"layers", json::array({{{"type", "objectgroup"}, {"name", "objects"}, {"objects", objects}}})}};
}

class TiledLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Templates::Register("saw", json::parse(R"({"name":"saw","components":[{"type":"Mover"}]})"));
    Templates::Register("ground", json::parse(R"({"name":"ground","tag":"ground","components":[{"type":"Shape"}]})"));
  }
  // The rules must go as well as the templates: one test installs a check that captures a local
  // variable by reference, which must not be called once that test has returned.
  void TearDown() override {
    Templates::ClearRegistered();
    SetLevelRules({});
  }
};

TEST_F(TiledLevelTest, PlacesTemplatesWithFieldsPathsOutlinesAndLinks) {
  // Object 1 links to object 2, which comes later in the list, so links cannot be resolved in a
  // single pass that knows only earlier objects. Objects without a name are called by class and
  // id, such as saw-1, while object 2 keeps its own name, "other".
  json objects = json::parse(R"([
    {"id": 1, "class": "saw", "x": 128, "y": -64, "polyline": [{"x":0,"y":0},{"x":128,"y":0}],
     "properties": [{"name":"m_moveTime","type":"float","value":2.5},
                    {"name":"m_partner","type":"object","value":2}]},
    {"id": 2, "class": "saw", "name": "other", "x": 0, "y": 0, "point": true},
    {"id": 3, "class": "ground", "x": 0, "y": 0, "width": 128, "height": 64}
  ])");
  LevelConversion c = ConvertTiledLevel(Map(objects), "7", "7.tmj");
  ASSERT_TRUE(c.errors.empty()) << c.errors[0];
  EXPECT_EQ(c.tree["name"], "level-7");
  BuildResult built = BuildTree(c.tree, "7.tmj");
  ASSERT_TRUE(built.errors.empty()) << built.errors[0];
  GameObject* saw = built.object->transform()->Find("saw-1")->gameObject();
  auto* m = saw->GetComponent<Mover>();
  EXPECT_FLOAT_EQ(m->m_moveTime, 2.5f);
  ASSERT_EQ(m->m_path.size(), 2u);
  // Path points come out in level space, not relative to the object. The object at (128, -64) px
  // sits at (2, 1), and the second point adds 128 px, or 2 units, giving (4, 1).
  EXPECT_EQ(m->m_path[1], (Vec3{4, 1, 0}));   // 64 px per unit, y up
  EXPECT_EQ(m->m_partner.get()->name(), "other");
  GameObject* ground = built.object->transform()->Find("ground-3")->gameObject();
  // The map gives the top left corner and y grows downwards there: 128 by 64 px from (0, 0) is 2
  // by 1 units, with its centre at (1, -0.5).
  EXPECT_EQ(ground->transform()->localPosition(), (Vec3{1, -0.5f, 0}));  // rectangle centre
  EXPECT_EQ(ground->GetComponent<Shape>()->m_points.size(), 4u);
  EXPECT_EQ(ground->tag(), "ground");
}

// The two templates differ only in drawMode. The Tiled strip has both its collider and its picture
// sized to 384 / 64 = 6 by 32 / 64 = 0.5 units; for the sign only the collider follows the
// rectangle.
TEST_F(TiledLevelTest, ARectangleSizesTheBoxAndAStretchablePictureOnly) {
  Templates::Register("strip", json::parse(R"({"name":"strip","components":[{"type":"BoxCollider2D"},
      {"type":"SpriteRenderer","sprite":"s","drawMode":"Tiled"}]})"));
  Templates::Register("sign", json::parse(R"({"name":"sign","components":[{"type":"BoxCollider2D"},
      {"type":"SpriteRenderer","sprite":"s"}]})"));
  json objects = json::parse(R"([
    {"id": 1, "class": "strip", "x": 0, "y": 0, "width": 384, "height": 32},
    {"id": 2, "class": "sign", "x": 0, "y": 0, "width": 128, "height": 64}
  ])");
  LevelConversion c = ConvertTiledLevel(Map(objects), "7", "7.tmj");
  ASSERT_TRUE(c.errors.empty()) << c.errors[0];
  // Reads the converted tree rather than built objects. There "fields" holds what the conversion
  // set on top of the template, so a picture left alone has no SpriteRenderer entry at all.
  auto fieldsOf = [&](const std::string& name) {
    for (auto& child : c.tree["children"])
      if (child.value("name", "") == name) return child.value("fields", json::object());
    return json::object();
  };
  const json strip = fieldsOf("strip-1"), sign = fieldsOf("sign-2");
  EXPECT_EQ(strip["BoxCollider2D"]["size"], json::parse("[6, 0.5]"));
  EXPECT_EQ(strip["SpriteRenderer"]["size"], json::parse("[6, 0.5]"));
  EXPECT_EQ(sign["BoxCollider2D"]["size"], json::parse("[2, 1]"));
  EXPECT_FALSE(sign.contains("SpriteRenderer")) << "a simple picture keeps its own size";
}

// A palette of two tiles, centred on their points as the shipped one is.
json Palette() {
  // With firstgid 10, gid 10 means tile 0, a saw, and gid 11 means tile 1, a strip. The centre
  // alignment makes an object's x and y its middle, so no half size is added when it is placed.
  return json::parse(R"({"firstgid": 10, "name": "objects", "tilewidth": 64, "tileheight": 64,
    "objectalignment": "center", "tiles": [
      {"id": 0, "type": "saw", "imagewidth": 64, "imageheight": 64,
       "properties": [{"name": "m_moveTime", "type": "float", "value": 3}]},
      {"id": 1, "type": "strip", "imagewidth": 64, "imageheight": 64}]})");
}

TEST_F(TiledLevelTest, ATileFromThePaletteIsItsClassWithItsDefaultsAtItsCentre) {
  Templates::Register("strip", json::parse(R"({"name":"strip","components":[{"type":"Shape"}]})"));
  // The second gid is 0x80000000 + 10: Tiled keeps flip flags in the top bits, and they must be
  // masked off before the palette lookup. What remains is the same saw tile as object 1, now with
  // its own value over the tile's default.
  json map = Map(json::parse(R"([
    {"id": 1, "gid": 10, "x": 128, "y": -64, "width": 64, "height": 64},
    {"id": 2, "gid": 2147483658, "x": 0, "y": 0, "width": 64, "height": 64,
     "properties": [{"name": "m_moveTime", "type": "float", "value": 1.5}]},
    {"id": 3, "gid": 11, "x": 320, "y": 0, "width": 256, "height": 32}
  ])"));
  // Map() makes no tilesets, so the palette has to be added before converting for the gids to mean
  // anything.
  map["tilesets"] = json::array({Palette()});
  LevelConversion c = ConvertTiledLevel(map, "7", "7.tmj");
  ASSERT_TRUE(c.errors.empty()) << c.errors[0];
  BuildResult built = BuildTree(c.tree, "7.tmj");
  ASSERT_TRUE(built.errors.empty()) << built.errors[0];
  auto find = [&](const char* name) { return built.object->transform()->Find(name)->gameObject(); };
  GameObject* plain = find("saw-1");
  EXPECT_EQ(plain->transform()->localPosition(), (Vec3{2, 1, 0}));
  EXPECT_FLOAT_EQ(plain->GetComponent<Mover>()->m_moveTime, 3) << "the tile's default";
  EXPECT_FLOAT_EQ(find("saw-2")->GetComponent<Mover>()->m_moveTime, 1.5f) << "its own value, on a flipped tile";
  // Stretched away from its picture, a tile is the rectangle it covers.
  GameObject* strip = find("strip-3");
  EXPECT_EQ(strip->transform()->localPosition(), (Vec3{5, 0, 0}));
  // 256 by 32 px is 4 by 0.5 units, so the corners lie 2 and 0.25 from the centre. They run
  // anticlockwise from the bottom left.
  EXPECT_EQ(strip->GetComponent<Shape>()->m_points,
            (std::vector<Vec2>{{-2, -0.25f}, {2, -0.25f}, {2, 0.25f}, {-2, 0.25f}}));

  // The map has no objects, so an unreadable palette is an error even when nothing uses it. The
  // message names the map by the path passed in.
  json missing = Map(json::array());
  missing["tilesets"] = json::array({json{{"firstgid", 1}, {"source", "no-such-palette.tsj"}}});
  EXPECT_EQ(ConvertTiledLevel(missing, "7", "levels/7.tmj").errors,
            std::vector<std::string>{"levels/7.tmj: tileset 'no-such-palette.tsj' cannot be read"});
}

// A kind whose editor lays out a child from the rectangle it is drawn as.
class Beacon : public Component {
 public:
  RH_COMPONENT_TYPE(Beacon)
  float m_width = 2;
};
RH_REGISTER_COMPONENT(Beacon, RH_FIELD(m_width));
// The bool exists so that its initialiser registers the step before any test runs. The "lamp:"
// prefix addresses a component of the child named lamp instead of the object's own.
[[maybe_unused]] const bool beaconAuthoring = AddAuthoringStep("Beacon", [](AuthoredObject& o) {
  // The rectangle is already in units, so 384 px arrives as 6. Without one, the width comes from
  // the object's field, and the last argument is the fallback for a field set nowhere.
  const float width = o.rect ? o.rect->first : o.Field("Beacon", "m_width", 2).get<float>();
  o.Set("Beacon", "m_width", width);
  const json at = o.Field("lamp:Transform", "position", json::array({0, 0}));
  // Only x is laid out, at half the width; y is carried over from the position read above, so the
  // lamp keeps the height its template gives it.
  o.Set("lamp:Transform", "position", json::array({width / 2, at[1]}));
});

TEST_F(TiledLevelTest, AKindsAuthoringStepLaysOutEachOfItsObjects) {
  Templates::Register("beacon", json::parse(R"({"name":"beacon","components":[{"type":"Beacon"}],
      "children":[{"name":"lamp","position":[0, 0.75]}]})"));
  // The first beacon is 384 px wide, so its width becomes 6 and its lamp moves to x = 3. The
  // second is a point with no rectangle: the width stays 2 and the lamp goes to x = 1.
  json objects = json::parse(R"([
    {"id": 1, "class": "beacon", "x": 0, "y": 0, "width": 384, "height": 64},
    {"id": 2, "class": "beacon", "x": 0, "y": 0, "point": true}
  ])");
  LevelConversion c = ConvertTiledLevel(Map(objects), "7", "7.tmj");
  ASSERT_TRUE(c.errors.empty()) << c.errors[0];
  BuildResult built = BuildTree(c.tree, "7.tmj");
  ASSERT_TRUE(built.errors.empty()) << built.errors[0];
  Transform* drawn = built.object->transform()->Find("beacon-1");
  EXPECT_FLOAT_EQ(drawn->GetComponent<Beacon>()->m_width, 6);
  EXPECT_EQ(drawn->Find("lamp")->localPosition(), (Vec3{3, 0.75f, 0}));
  Transform* point = built.object->transform()->Find("beacon-2");
  EXPECT_EQ(point->Find("lamp")->localPosition(), (Vec3{1, 0.75f, 0})) << "a point keeps the template's width";
}

TEST_F(TiledLevelTest, TheGamesRulesGiveEveryRootItsComponentsAndCheckTheBuiltLevel) {
  json map = Map(json::parse(R"([{"id": 1, "class": "saw", "x": 0, "y": 0, "point": true}])"));
  map["properties"] = json::parse(R"([{"name": "speed", "type": "float", "value": 3},
                                      {"name": "Shape.m_points", "type": "string", "value": "[[0, 0]]"}])");
  EXPECT_EQ(ConvertTiledLevel(map, "7", "7.tmj").errors.at(0), "7.tmj: unknown map property 'speed'")
      << "without rules a map has no properties";

  std::vector<std::string> seen;
  // The first list names components for the level's root; "Unregistered" is no known type and is
  // left out without an error. The second maps the short property "speed" to a component's field,
  // while "Shape.m_points" needs no entry because it names its target itself. Its string value is
  // parsed as JSON into a list of points.
  SetLevelRules({{"Mover", "Shape", "Unregistered"},
                 {{"speed", "Mover.m_moveTime"}},
                 [&](GameObject& level, const std::string& name, const std::string& file, std::vector<std::string>& errors) {
                   seen.push_back(name + " " + level.name());
                   errors.push_back(file + ": " + std::to_string(level.children().size()) + " object");
                 }});
  LevelConversion c = ConvertTiledLevel(map, "7", "7.tmj");
  ASSERT_TRUE(c.errors.empty()) << c.errors[0];
  EXPECT_EQ(c.tree["components"], json::parse(R"([{"type": "Mover", "m_moveTime": 3},
                                                  {"type": "Shape", "m_points": [[0, 0]]}])"));
  // The check runs here on the built level, not during conversion: `seen` ends with exactly one
  // entry. The errors it adds come back as the result, and the 1 counts the root's single child.
  EXPECT_EQ(CheckLevelRules(c.tree, "7", "7.tmj"), std::vector<std::string>{"7.tmj: 1 object"});
  EXPECT_EQ(seen, std::vector<std::string>{"7 level-7"});
}

TEST_F(TiledLevelTest, MistakesNameTheFileAndTheObject) {
  // Each case compares the whole text of the first error, so rewording a message means changing it
  // here too. An object with neither name nor class is reported as object-<id>.
  struct Case {
    const char* objects;
    const char* error;
  } cases[] = {
      {R"([{"id": 4, "class": "spaceship", "x": 0, "y": 0}])", "7.tmj: object 'spaceship-4' (id 4): unknown template 'spaceship'"},
      {R"([{"id": 5, "x": 0, "y": 0}])", "7.tmj: object 'object-5' (id 5): has no class naming its template"},
      {R"([{"id": 6, "class": "saw", "x": 0, "y": 0, "properties": [{"name":"m_speed","type":"float","value":1}]}])",
       "7.tmj: object 'saw-6' (id 6): template 'saw' has no field 'm_speed'"},
      {R"([{"id": 8, "class": "saw", "x": 0, "y": 0, "properties": [{"name":"m_partner","type":"object","value":99}]}])",
       "7.tmj: object 'saw-8' (id 8): property 'm_partner' refers to a missing object (id 99)"},
  };
  for (auto& c : cases) {
    LevelConversion r = ConvertTiledLevel(Map(json::parse(c.objects)), "7", "7.tmj");
    ASSERT_FALSE(r.errors.empty()) << c.objects;
    EXPECT_EQ(r.errors[0], c.error);
  }
  EXPECT_EQ(ConvertTiledLevel(json::object(), "7", "7.tmj").errors.at(0), "7.tmj: not a Tiled map");
}

}  // namespace
