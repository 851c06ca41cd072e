// `rollhome-content check` on boss levels: one boss in a level named "boss…", no stars, and a
// boss that can be beaten; each problem named with its file (and object).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "pack/ContentProject.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Takes tiles with y pointing up and writes map pixels with y pointing down, 64 to a tile: (3,
// 0.55) becomes x 192, y -35.2.
json Object(int id, const std::string& cls, float x, float y, json properties = json::array()) {
  return {{"id", id}, {"class", cls}, {"x", x * 64}, {"y", -y * 64}, {"point", true}, {"properties", properties}};
}

// The polygon's points are relative to the object's position, which is the top left corner.
// Box(92, -2, -12, 40, -10) sits at x -128, y 640, and its points span 2688 by 128 pixels.
json Box(int id, float left, float bottom, float right, float top) {
  json pts = json::array();
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, {right - left, 0.0f}, {right - left, bottom - top}, {0.0f, bottom - top}})
    pts.push_back({{"x", x * 64}, {"y", -y * 64}});
  return {{"id", id}, {"class", "border"}, {"x", left * 64}, {"y", -top * 64}, {"polygon", pts}};
}

// A level of a ball, borders round [-2, 40] x [-10, 20], a goal and `objects`; its file.
std::string WriteLevel(const std::string& name, json objects) {
  // The list is taken by value, so the caller's objects stay as they are. Ids from 90 up keep
  // clear of the ids 1 and 2 that the cases use.
  objects.push_back(Object(90, "home", 30, 0));
  objects.push_back(Object(91, "player", 3, 0.55f));
  objects.push_back(Box(92, -2, -12, 40, -10));
  objects.push_back(Box(93, -2, 20, 40, 22));
  const json map = {{"type", "map"}, {"orientation", "orthogonal"}, {"tilewidth", 64}, {"tileheight", 64},
                    {"layers", json::array({{{"type", "objectgroup"}, {"name", "objects"}, {"objects", objects}}})}};
  const fs::path dir = fs::path(ROLLHOME_BINARY_DIR) / "boss-checks";
  fs::create_directories(dir);
  const std::string file = (dir / (name + ".tmj")).string();
  // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
  // returns void.
  EXPECT_TRUE(rhtool::WriteFileText(file, map.dump()));
  return file;
}

TEST(BossChecks, EachBossLevelProblemIsNamedWithItsFileAndObject) {
  const json noHits = json::array({{{"name", "m_hitDamage"}, {"type", "int"}, {"value", 0}}});
  const json noHealth = json::array({{{"name", "m_healthPoint"}, {"type", "int"}, {"value", -5}}});
  // An empty expected list means the level must draw no complaint at all.
  struct Case {
    const char* name;
    json objects;
    std::vector<std::string> expected;
  } cases[] = {
      {"boss-fine", {Object(1, "boss1", 10, 0)}, {}},
      {"boss-roller", {Object(1, "boss3", 10, 1.25f)}, {}},
      {"boss-empty", json::array(), {"boss-empty.tmj: a boss level (named \"boss…\") has no boss"}},
      {"boss-two",
       {Object(1, "boss1", 10, 0), Object(2, "boss2", 20, 0)},
       {"boss-two.tmj: a level holds one boss (it has 2)"}},
      {"arena",
       {Object(1, "boss2", 10, 0)},
       {"arena.tmj: a level with a boss must be named \"boss…\" (the home screen counts the levels to the next boss "
        "by name)"}},
      {"boss-star",
       {Object(1, "boss1", 10, 0), Object(2, "star", 5, 2)},
       {"boss-star.tmj: a boss level must not have stars (it has 1)"}},
      {"boss-unbeatable",
       {Object(1, "boss1", 10, 0, noHits)},
       {"boss-unbeatable.tmj: object 'level-boss-unbeatable/boss1-1': ObjectBoss1.m_hitDamage must be above 0 (it is "
        "0): the boss could not be beaten"}},
      {"boss-dead-already",
       {Object(1, "boss2", 10, 0, noHealth)},
       {"boss-dead-already.tmj: object 'level-boss-dead-already/boss2-1': ObjectBoss2.m_healthPoint must be above 0 "
        "(it is -5)"}},
  };
  std::vector<std::string> files;
  // The files are written in case order, so files[i] belongs to cases[i] in the loop below.
  for (const Case& c : cases) files.push_back(WriteLevel(c.name, c.objects));
  // All the levels go into one project, so a single check covers every case and its messages have
  // to be sorted out by file.
  const rhtool::ContentProject p = rhtool::LoadContentProject(std::string(ROLLHOME_SOURCE_DIR) + "/content", files,
                                                              false, std::string(ROLLHOME_BINARY_DIR) + "/resources/atlases");
  const std::vector<std::string> errors = rhtool::CheckContent(p);
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Keeps the messages that start with this level's path and cuts off the folder and its slash,
    // leaving "boss-two.tmj: ...". Messages about other content are passed over.
    std::vector<std::string> found;
    for (const std::string& e : errors)
      if (e.rfind(files[i] + ":", 0) == 0) found.push_back(e.substr(fs::path(files[i]).parent_path().string().size() + 1));
    // Compares the whole list, so an extra, missing or repeated message fails as well as a wrong
    // one.
    EXPECT_EQ(found, cases[i].expected) << cases[i].name;
  }
}

}  // namespace
