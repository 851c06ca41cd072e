#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/TiledLevel.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/Template.h"

using namespace rh;
using nlohmann::json;

namespace {

class Mover : public Component {
 public:
  RH_COMPONENT_TYPE(Mover)
  std::vector<Vec3> m_path;
  float m_moveTime = 4;
  Ref<GameObject> m_partner;
};
RH_REGISTER_COMPONENT(Mover, RH_FIELD(m_path), RH_FIELD(m_moveTime), RH_FIELD(m_partner));

class Shape : public Component {
 public:
  RH_COMPONENT_TYPE(Shape)
  std::vector<Vec2> m_points;
};
RH_REGISTER_COMPONENT(Shape, RH_FIELD(m_points));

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
  void TearDown() override {
    Templates::ClearRegistered();
    SetLevelRules({});
  }
};

TEST_F(TiledLevelTest, PlacesTemplatesWithFieldsPathsOutlinesAndLinks) {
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
  EXPECT_EQ(m->m_path[1], (Vec3{4, 1, 0}));   // 64 px per unit, y up
  EXPECT_EQ(m->m_partner.get()->name(), "other");
  GameObject* ground = built.object->transform()->Find("ground-3")->gameObject();
  EXPECT_EQ(ground->transform()->localPosition(), (Vec3{1, -0.5f, 0}));  // rectangle centre
  EXPECT_EQ(ground->GetComponent<Shape>()->m_points.size(), 4u);
  EXPECT_EQ(ground->tag(), "ground");
}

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

TEST_F(TiledLevelTest, TheGamesRulesGiveEveryRootItsComponentsAndCheckTheBuiltLevel) {
  json map = Map(json::parse(R"([{"id": 1, "class": "saw", "x": 0, "y": 0, "point": true}])"));
  map["properties"] = json::parse(R"([{"name": "speed", "type": "float", "value": 3},
                                      {"name": "Shape.m_points", "type": "string", "value": "[[0, 0]]"}])");
  EXPECT_EQ(ConvertTiledLevel(map, "7", "7.tmj").errors.at(0), "7.tmj: unknown map property 'speed'")
      << "without rules a map has no properties";

  std::vector<std::string> seen;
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
  EXPECT_EQ(CheckLevelRules(c.tree, "7", "7.tmj"), std::vector<std::string>{"7.tmj: 1 object"});
  EXPECT_EQ(seen, std::vector<std::string>{"7 level-7"});
}

TEST_F(TiledLevelTest, MistakesNameTheFileAndTheObject) {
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
