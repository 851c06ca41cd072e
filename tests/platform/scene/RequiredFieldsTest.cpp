// Fields a component cannot work without: which trees leave them unset, and what the message
// says; and the assert that stops a run reaching through an empty reference.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/Template.h"

using namespace rh;

namespace {

// Carries one required field of each kind under test: a single reference, a template reference, a
// list of references and a text. The last two fields are registered as plain ones, so leaving
// m_spark empty must yield no message, which the first case of the table checks.
class Saw : public Component {
 public:
  RH_COMPONENT_TYPE(Saw)
  Ref<Transform> m_blade;
  TemplateRef m_effectDead;
  std::vector<Ref<GameObject>> m_stops;
  std::string m_key;
  float m_speed = 1;
  Ref<GameObject> m_spark;  // optional
};
RH_REGISTER_COMPONENT(Saw, RH_FIELD_REQUIRED(m_blade), RH_FIELD_REQUIRED(m_effectDead), RH_FIELD_REQUIRED(m_stops),
                      RH_FIELD_REQUIRED(m_key), RH_FIELD(m_speed), RH_FIELD(m_spark));

// A saw on an arm; `saw` replaces some of its fields. In a scene, references start with the
// name of their root object (`root`).
Json SawTree(const Json& saw, const std::string& root = "") {
  // The fields start out complete, so a case differs from a working saw only in what it replaces.
  Json fields = {{"type", "Saw"},
                 {"m_blade", {{"ref", root + "arm/blade"}}},
                 {"m_effectDead", "effect-dead"},
                 {"m_stops", Json::array({Json{{"ref", root + "arm"}}, Json{{"ref", root + "arm/blade"}}})},
                 {"m_key", "red"}};
  // Replaces whole values and keeps the key: {"m_blade": null} leaves an explicit null in the tree
  // rather than dropping the field. An empty object changes nothing.
  for (auto it = saw.begin(); it != saw.end(); ++it) fields[it.key()] = it.value();
  return {{"name", "saw"},
          {"children", Json::array({Json{{"name", "arm"},
                                         {"components", Json::array({fields})},
                                         {"children", Json::array({Json{{"name", "blade"}}})}}})}};
}

// The engine and the template registry are shared by the whole process, so both are emptied before
// and after each test. Otherwise the "saw" or "track" registered by one test would still be there
// in the next.
class RequiredFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Templates::ClearRegistered();
  }
  void TearDown() override {
    Templates::ClearRegistered();
    Engine::Get().Reset();
  }
};

TEST_F(RequiredFieldsTest, EachUnsetRequiredFieldIsNamedWithFileObjectAndField) {
  struct Case {
    const char* what;
    Json saw;
    // Compared as a whole and in order, so a surplus message fails the case too. An empty list
    // means the tree must pass.
    std::vector<std::string> expected;
  } cases[] = {
      {"everything set, the optional reference left empty", Json::object(), {}},
      {"no blade", {{"m_blade", nullptr}}, {"saw.json: object 'saw/arm': Saw.m_blade is required but not set"}},
      {"a blade that is not there",
       {{"m_blade", {{"ref", "arm/nothing"}}}},
       {"saw.json: object 'saw/arm': Saw.m_blade is required but not set"}},
      {"no template for the effect", {{"m_effectDead", nullptr}},
       {"saw.json: object 'saw/arm': Saw.m_effectDead is required but not set"}},
      {"an empty list", {{"m_stops", Json::array()}}, {"saw.json: object 'saw/arm': Saw.m_stops is required but not set"}},
      {"a list with an empty entry",
       {{"m_stops", Json::array({Json{{"ref", "arm"}}, nullptr})}},
       {"saw.json: object 'saw/arm': Saw.m_stops is required but not set"}},
      {"an empty text and no blade",
       {{"m_key", ""}, {"m_blade", nullptr}},
       {"saw.json: object 'saw/arm': Saw.m_blade is required but not set",
        "saw.json: object 'saw/arm': Saw.m_key is required but not set"}},
  };
  // Each case is checked twice, as JSON and as the objects built from it, and both must give the
  // same messages. The reference to "arm/nothing" shows why: it is filled in as text, and counts
  // as unset because nothing lies at that path.
  for (const Case& c : cases) {
    EXPECT_EQ(MissingRequiredFields(SawTree(c.saw), "saw.json"), c.expected) << c.what;
    BuildResult built = BuildTree(SawTree(c.saw), "saw.json");
    // An unset required field does not keep the tree from being built. The assert also guards the
    // dereference on the next line, and ends the whole test rather than just this case.
    ASSERT_NE(built.object, nullptr) << c.what;
    EXPECT_EQ(MissingRequiredFields(*built.object, "saw.json"), c.expected) << c.what << " (built tree)";
  }
}

TEST_F(RequiredFieldsTest, ALevelObjectThatClearsATemplatesRequiredFieldIsNamedByItsPathInTheLevel) {
  // The registered template is complete, so the message expected below can come only from the
  // override in the level.
  Templates::Register("saw", SawTree(Json::object()));
  // Both objects come from the same template, and only the second has an override. Its key
  // "arm:Saw" gives the path below the template's root, then the component type. In the message
  // the instance's name takes the place of the template's root name: 'level-7/saw 2/arm', not
  // 'level-7/saw/arm'.
  const Json level = {{"name", "level-7"},
                      {"children", Json::array({Json{{"template", "saw"}, {"name", "saw 1"}},
                                                Json{{"template", "saw"},
                                                     {"name", "saw 2"},
                                                     {"fields", {{"arm:Saw", {{"m_blade", nullptr}}}}}}})}};
  EXPECT_EQ(MissingRequiredFields(level, "7.tmj"),
            (std::vector<std::string>{"7.tmj: object 'level-7/saw 2/arm': Saw.m_blade is required but not set"}));
  EXPECT_TRUE(MissingRequiredFields(SawTree(Json::object()), "saw.json").empty()) << "the template itself is fine";
}

// A track whose path only the level that places it can give.
class Track : public Component {
 public:
  RH_COMPONENT_TYPE(Track)
  std::vector<Vec3> m_path;
  // Left unset in the trees below and never reported, since it is registered as a plain field.
  std::string m_key;
};
// The second argument is a hint for whoever places the object; it ends up in brackets at the end
// of the message.
RH_REGISTER_COMPONENT(Track, RH_FIELD_PLACED(m_path, "draw it as a polyline"), RH_FIELD(m_key));

TEST_F(RequiredFieldsTest, APlacedFieldMayBeEmptyInItsTemplateButNotWhereItIsPlaced) {
  const Json track = {{"name", "track"}, {"components", Json::array({Json{{"type", "Track"}}})}};
  Templates::Register("track", track);
  // With the Template scope an empty m_path is accepted. The level below is checked without a
  // scope argument, and there the same empty path is reported.
  EXPECT_TRUE(MissingRequiredFields(track, "track.json", RequiredScope::Template).empty());
  const std::string missing =
      "9.tmj: object 'level-9/track 1': Track.m_path is required but not set (draw it as a polyline)";
  // The first track leaves its path empty and must be named; the second supplies two points and
  // must not be. The override key is just "Track", with no path before it, because the component
  // sits on the template's root.
  const Json level = {{"name", "level-9"},
                      {"children", Json::array({Json{{"template", "track"}, {"name", "track 1"}},
                                                Json{{"template", "track"},
                                                     {"name", "track 2"},
                                                     {"fields", {{"Track", {{"m_path", {{0, 0, 0}, {4, 0, 0}}}}}}}}})}};
  EXPECT_EQ(MissingRequiredFields(level, "9.tmj"), std::vector<std::string>{missing});
  // A template made of other templates leaves the placing to whatever places it.
  EXPECT_TRUE(MissingRequiredFields(level, "9.tmj", RequiredScope::Template).empty());
}

TEST_F(RequiredFieldsTest, ScenesAreCheckedRootByRoot) {
  Scene scene("Check");
  // The prefix given here and the name set on the next line must agree: SawTree names its root
  // "saw", while these references start with "saw 2/".
  Json broken = SawTree({{"m_key", ""}}, "saw 2/");
  broken["name"] = "saw 2";
  const Json json = {{"objects", Json::array({SawTree(Json::object(), "saw/"), Json{{"name", "hud"}}, broken})}};
  // An empty m_key is no build error, so building reports nothing and the gap shows up only in the
  // check that follows. The paths there start at the root object, without the scene's name
  // "Check".
  EXPECT_TRUE(BuildScene(scene, json, "Level.scene").empty());
  EXPECT_EQ(MissingRequiredFields(scene, "Level.scene"),
            (std::vector<std::string>{"Level.scene: object 'saw 2/arm': Saw.m_key is required but not set"}));
}

TEST(RequiredFieldsDeathTest, ReachingThroughAnEmptyReferenceStopsTheRunWithTheReason) {
  Ref<GameObject> none;
  // The statement runs in a child process that is expected to die, so the test run itself goes on.
  // The expected text is a regular expression matched against the child's error output, hence the
  // escaped brackets and plus sign.
  EXPECT_DEATH(none->SetActive(true), "broken invariant \\(p\\): a reference that must be set is empty");
  EXPECT_DEATH(RH_ASSERT(1 + 1 == 3, "arithmetic holds"), "broken invariant \\(1 \\+ 1 == 3\\): arithmetic holds");
}

}  // namespace
