// `rollhome-content check` on levels with hazards, keys, doors, levers and plates: each level
// object whose required link or property is missing is named with its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pack/ContentProject.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A Tiled object: class, point (in units), properties as (name, type, value).
json Object(int id, const std::string& cls, float x, float y, json properties = json::array()) {
  return {{"id", id}, {"class", cls}, {"x", x * 64}, {"y", -y * 64}, {"point", true}, {"properties", properties}};
}
json Prop(const std::string& name, const std::string& type, json value) {
  return {{"name", name}, {"type", type}, {"value", value}};
}

// A level of a goal, a star and `objects`, written where the check can read it; its file.
std::string WriteLevel(const std::string& name, json objects) {
  objects.push_back(Object(90, "home", 30, 0));
  objects.push_back(Object(91, "star", 10, 2));
  const json map = {{"type", "map"}, {"orientation", "orthogonal"}, {"tilewidth", 64}, {"tileheight", 64},
                    {"layers", json::array({{{"type", "objectgroup"}, {"name", "objects"}, {"objects", objects}}})}};
  const fs::path dir = fs::path(ROLLHOME_BINARY_DIR) / "level-object-checks";
  fs::create_directories(dir);
  const std::string file = (dir / (name + ".tmj")).string();
  EXPECT_TRUE(rhtool::WriteFileText(file, map.dump()));
  return file;
}

// What the check says about each of `files` (by its name, without the folder).
std::vector<std::vector<std::string>> Check(const std::vector<std::string>& files) {
  const rhtool::ContentProject p = rhtool::LoadContentProject(std::string(ROLLHOME_SOURCE_DIR) + "/content", files,
                                                              false, std::string(ROLLHOME_BINARY_DIR) + "/resources/atlases");
  const std::vector<std::string> errors = rhtool::CheckContent(p);
  std::vector<std::vector<std::string>> out;
  for (const std::string& file : files) {
    out.emplace_back();
    for (const std::string& e : errors)
      if (e.rfind(file + ":", 0) == 0) out.back().push_back(e.substr(fs::path(file).parent_path().string().size() + 1));
  }
  return out;
}

TEST(LevelObjectChecks, EachMissingLinkOrPropertyIsNamedWithItsObject) {
  const json red = json::array({Prop("m_key", "string", "red")});
  struct Case {
    const char* name;
    json objects;
    std::vector<std::string> expected;
  } cases[] = {
      {"saw-without-path",
       {Object(1, "saw", 5, 2)},
       {"saw-without-path.tmj: object 'level-saw-without-path/saw-1': ObjectSaw.m_path is required but not set "
        "(draw the saw as a polyline: its points are the blade's path)"}},
      {"key-without-name",
       {Object(1, "key-door", 5, 1), Object(2, "gate", 8, 2.3f, red)},
       {"key-without-name.tmj: object 'level-key-without-name/gate-2': ObjectDoorKey has key 'red' but nothing sends it",
        "key-without-name.tmj: object 'level-key-without-name/key-door-1': ObjectKey.m_key is required but not set "
        "(the trigger key of the gate it opens)"}},
      {"key-without-gate",
       {Object(1, "key-door", 5, 1, red)},
       {"key-without-gate.tmj: object 'level-key-without-gate/key-door-1': door key 'red' has no gate (ObjectDoorKey) of "
        "that key"}},
      {"nothing-moves-the-door",
       {Object(1, "door", 5, 0, json::array({Prop("m_key", "string", "d")}))},
       {"nothing-moves-the-door.tmj: object 'level-nothing-moves-the-door/door-1': ObjectDoor has key 'd' but nothing "
        "sends it"}},
      {"plate-for-nothing",
       {Object(1, "plate", 5, 0, json::array({Prop("m_key", "string", "p")}))},
       {"plate-for-nothing.tmj: object 'level-plate-for-nothing/plate-1': ObjectSwitchPress sends 'p' but nothing has "
        "that key"}},
      {"lever-sending-nothing",
       {Object(1, "lever", 5, 0)},
       {"lever-sending-nothing.tmj: object 'level-lever-sending-nothing/lever-1': the lever sends no trigger key "
        "(m_keys) and no lever of its sync key 'SYNC-KEY-1' does"}},
      {"all-linked",
       {Object(1, "key-door", 5, 1, red), Object(2, "gate", 8, 2.3f, red),
        Object(3, "lever", 12, 0, json::array({Prop("m_keys", "string", "[\"d\"]")})),
        Object(4, "lever", 14, 0, json::array({Prop("m_invert", "bool", true)})),  // a copy of the first
        Object(5, "door", 16, 0, json::array({Prop("m_key", "string", "d")})),
        Object(6, "plate", 18, 0, json::array({Prop("m_key", "string", "d")})),
        json{{"id", 7}, {"class", "saw"}, {"x", 20 * 64}, {"y", -128}, {"polyline", json::parse(R"([{"x":0,"y":0},{"x":256,"y":0}])")}},
        Object(8, "mace", 24, 6), Object(9, "spike-fall", 26, 6), Object(10, "spike-strip", 28, 0.25f)},
       {}},
  };
  std::vector<std::string> files;
  for (const Case& c : cases) files.push_back(WriteLevel(c.name, c.objects));
  const std::vector<std::vector<std::string>> found = Check(files);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(found[i], cases[i].expected) << cases[i].name;
}

// Every entry of the Tiled palette places its template, and the defaults it gives a placed
// tile are fields of that template. Kinds still being made (Parts of the game not yet built)
// have their icon before their template: they are named here until it exists.
TEST(LevelObjectChecks, EveryPaletteEntryPlacesItsTemplateWithItsDefaults) {
  const std::string palette = std::string(ROLLHOME_SOURCE_DIR) + "/content/levels/objects.tsj";
  const json tiles = json::parse(rhtool::ReadFileText(palette))["tiles"];
  json objects = json::array();
  int id = 1;
  const std::vector<std::string> coming = {"elevator", "island", "cloud", "spring", "cable-car", "teleport"};
  for (const json& t : tiles) {
    const std::string kind = t.value("type", "");
    if (!fs::exists(fs::path(ROLLHOME_SOURCE_DIR) / "content/templates/level" / (kind + ".json"))) {
      EXPECT_NE(std::find(coming.begin(), coming.end(), kind), coming.end()) << "no template for the palette's " << kind;
      continue;
    }
    objects.push_back({{"id", id++}, {"gid", 1 + t["id"].get<int>()}, {"x", id * 256}, {"y", -128}, {"width", 64},
                       {"height", 64}});
  }
  std::string file = WriteLevel("palette", objects);
  json map = json::parse(rhtool::ReadFileText(file));
  map["tilesets"] = json::array({{{"firstgid", 1}, {"source", palette}}});
  ASSERT_TRUE(rhtool::WriteFileText(file, map.dump()));
  const std::vector<std::vector<std::string>> found = Check({file});
  for (const std::string& e : found.front()) {
    EXPECT_EQ(e.find("unknown template"), std::string::npos) << e;
    EXPECT_EQ(e.find("has no field"), std::string::npos) << e;
    EXPECT_EQ(e.find("has no class"), std::string::npos) << e;
  }
  EXPECT_GE(objects.size(), 26u) << "the templates of the palette's kinds";
}

}  // namespace
