// `rollhome-content check` on levels with hazards, keys, doors, levers and plates: each level
// object whose required link or property is missing is named with its file; and on levels of
// the wrong shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pack/ContentProject.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A Tiled object: class, point (in units), properties as (name, type, value).
json Object(int id, const std::string& cls, float x, float y, json properties = json::array()) {
  // Tiled's y runs down and counts pixels, so y is negated and both are scaled by 64: the player
  // at (3, 0.55) is written at (192, -35.2). No name is given, and the checks then call the object
  // by class and id, as in 'saw-1'.
  return {{"id", id}, {"class", cls}, {"x", x * 64}, {"y", -y * 64}, {"point", true}, {"properties", properties}};
}
json Prop(const std::string& name, const std::string& type, json value) {
  // `value` keeps its JSON type, so a bool stays a bool. A list of keys is passed as a string
  // holding JSON text, as in "[\"a\"]".
  return {{"name", name}, {"type", type}, {"value", value}};
}

json Polygon(int id, const std::string& cls, float x, float y, const std::vector<std::pair<float, float>>& points) {
  // The points are offsets from the object's own (x, y), as Tiled stores them, with the same scale
  // and flip as the position.
  json pts = json::array();
  for (auto [px, py] : points) pts.push_back({{"x", px * 64}, {"y", -py * 64}});
  return {{"id", id}, {"class", cls}, {"x", x * 64}, {"y", -y * 64}, {"polygon", pts}};
}

// What a level holds besides its own objects: a ball, a star for the goal to count, borders
// round [-2, 200] x [-10, 20].
struct Frame {
  // A case switches off one part by name, as in {.star = false}, and keeps the others.
  bool player = true, star = true, borders = true;
};

json Box(int id, const std::string& cls, float left, float bottom, float right, float top) {
  // The box hangs from its top left corner, so the lower points have negative y offsets. For the
  // left border (-4, -10, -2, 20) the anchor is (-4, 20) and the offsets are (0, 0), (2, 0), (2,
  // -30), (0, -30).
  return Polygon(id, cls, left, top, {{0, 0}, {right - left, 0}, {right - left, bottom - top}, {0, bottom - top}});
}

// A level of a goal, the frame's objects and `objects`, written where the check can read it;
// its file.
std::string WriteLevel(const std::string& name, json objects, Frame frame = {}) {
  // The frame's ids start at 90 to stay clear of the cases' own, which count from 1. These objects
  // come after the case's, and that order shows in the messages: with a second player of id 2, it
  // is player-92 that gets reported.
  objects.push_back(Object(90, "home", 30, 0));
  if (frame.star) objects.push_back(Object(91, "star", 10, 2));
  if (frame.player) objects.push_back(Object(92, "player", 3, 0.55f));
  // Four strips, each 2 units thick, enclose the play area. The inner edges are what limits it.
  if (frame.borders) {
    objects.push_back(Box(93, "border", -4, -10, -2, 20));
    objects.push_back(Box(94, "border", 200, -10, 202, 20));
    objects.push_back(Box(95, "border", -2, -12, 200, -10));
    objects.push_back(Box(96, "border", -2, 20, 200, 22));
  }
  const json map = {{"type", "map"}, {"orientation", "orthogonal"}, {"tilewidth", 64}, {"tileheight", 64},
                    {"layers", json::array({{{"type", "objectgroup"}, {"name", "objects"}, {"objects", objects}}})}};
  // All tests write to this one folder, and `name` gives both the file name and the
  // 'level-<name>/' prefix in messages. Two cases of one name would overwrite each other before
  // the check runs, so names must differ.
  const fs::path dir = fs::path(ROLLHOME_BINARY_DIR) / "level-object-checks";
  fs::create_directories(dir);
  const std::string file = (dir / (name + ".tmj")).string();
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
  // function returns a string.
  EXPECT_TRUE(rhtool::WriteFileText(file, map.dump()));
  return file;
}

// What the check says about each of `files` (by its name, without the folder).
std::vector<std::vector<std::string>> Check(const std::vector<std::string>& files) {
  // All files go into one load, so the project's content is read once per call rather than once
  // per level.
  const rhtool::ContentProject p = rhtool::LoadContentProject(std::string(ROLLHOME_SOURCE_DIR) + "/content", files,
                                                              false, std::string(ROLLHOME_BINARY_DIR) + "/resources/atlases");
  const std::vector<std::string> errors = rhtool::CheckContent(p);
  std::vector<std::vector<std::string>> out;
  for (const std::string& file : files) {
    // Each file gets an entry even when nothing is reported for it, so out[i] belongs to files[i]
    // and an empty entry means no complaints.
    out.emplace_back();
    // rfind at position 0 is a "starts with" test. Errors that start with none of the given files
    // are dropped, so trouble elsewhere in the content does not fail these cases. The cut takes
    // off the folder and its slash, leaving "fine.tmj: ...".
    for (const std::string& e : errors)
      if (e.rfind(file + ":", 0) == 0) out.back().push_back(e.substr(fs::path(file).parent_path().string().size() + 1));
  }
  return out;
}

TEST(LevelObjectChecks, EachMissingLinkOrPropertyIsNamedWithItsObject) {
  const json red = json::array({Prop("m_key", "string", "red")});
  // `expected` is the full list in the check's order, so an extra or reordered message fails too.
  // In levers-of-one-sync-key, levers 1 and 2 share the default sync key but send 'a' and 'b', so
  // lever 2 is reported, while lever 3 has a sync key of its own and is not. In all-linked, lever
  // 4 sends nothing, yet passes because lever 3, on the same sync key, sends 'd'.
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
      {"elevator-without-key",
       {Object(1, "elevator", 5, 0)},
       {"elevator-without-key.tmj: object 'level-elevator-without-key/elevator-1': ObjectElevator.m_key is required but "
        "not set (the trigger key of the lever or plate that calls it)"}},
      {"nothing-calls-the-elevator",
       {Object(1, "elevator", 5, 0, json::array({Prop("m_key", "string", "up")}))},
       {"nothing-calls-the-elevator.tmj: object 'level-nothing-calls-the-elevator/elevator-1': ObjectElevator has key "
        "'up' but nothing sends it"}},
      {"lever-sending-nothing",
       {Object(1, "lever", 5, 0)},
       {"lever-sending-nothing.tmj: object 'level-lever-sending-nothing/lever-1': the lever sends no trigger key "
        "(m_keys) and no lever of its sync key 'SYNC-KEY-1' does"}},
      {"levers-of-one-sync-key",
       {Object(1, "lever", 5, 0, json::array({Prop("m_keys", "string", "[\"a\"]")})),
        Object(2, "lever", 9, 0, json::array({Prop("m_keys", "string", "[\"b\"]")})),
        Object(3, "lever", 13, 0,
               json::array({Prop("m_keys", "string", "[\"b\"]"), Prop("m_syncKey", "string", "second")})),
        Object(4, "door", 16, 0, json::array({Prop("m_key", "string", "a")})),
        Object(5, "door", 20, 0, json::array({Prop("m_key", "string", "b")}))},
       {"levers-of-one-sync-key.tmj: object 'level-levers-of-one-sync-key/lever-2': the lever moves with "
        "'level-levers-of-one-sync-key/lever-1' (both of sync key 'SYNC-KEY-1') but sends other keys: it stands "
        "thrown once that one is; give it a sync key of its own (m_syncKey)"}},
      {"all-linked",
       {Object(1, "key-door", 5, 1, red), Object(2, "gate", 8, 2.3f, red),
        Object(3, "lever", 12, 0, json::array({Prop("m_keys", "string", "[\"d\"]")})),
        Object(4, "lever", 14, 0, json::array({Prop("m_invert", "bool", true)})),  // a copy of the first
        Object(5, "door", 16, 0, json::array({Prop("m_key", "string", "d")})),
        Object(6, "plate", 18, 0, json::array({Prop("m_key", "string", "d")})),
        json{{"id", 7}, {"class", "saw"}, {"x", 20 * 64}, {"y", -128}, {"polyline", json::parse(R"([{"x":0,"y":0},{"x":256,"y":0}])")}},
        Object(8, "mace", 24, 6), Object(9, "spike-fall", 26, 6), Object(10, "spike-strip", 28, 0.25f),
        Object(11, "elevator", 32, 0, json::array({Prop("m_key", "string", "d")}))},
       {}},
  };
  std::vector<std::string> files;
  // Files are pushed in case order, which lets found[i] be compared with cases[i] below.
  for (const Case& c : cases) files.push_back(WriteLevel(c.name, c.objects));
  const std::vector<std::vector<std::string>> found = Check(files);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(found[i], cases[i].expected) << cases[i].name;
}

// The shape of a level: what a designer can get wrong in Tiled that would give a level nobody
// can play or that the game reads otherwise than it was drawn.
TEST(LevelObjectChecks, ALevelOfTheWrongShapeIsNamedWithWhatIsWrong) {
  // A slab 20 wide and 5 deep with its top at y = 0. It is sound by itself, so a case that uses it
  // differs from "fine" only in what it adds or takes away.
  const json ground = Polygon(1, "ground", 0, 0, {{0, 0}, {20, 0}, {20, -5}, {0, -5}});
  // In crossed-ground, edge 1 runs from (0, 0) to (10, -4) and edge 3 from (10, 0) to (0, -4),
  // meeting at (5, -2); edges are counted from 1. In flat-ground all three points lie on y = 0. In
  // coin-outside, x = 230 is past the right limit of 200.
  struct Case {
    const char* name;
    json objects;
    Frame frame;
    // For faults in the map itself, such as its layers, tile size or properties, which WriteLevel
    // has no argument for. nullptr leaves the file as written.
    std::function<void(json&)> edit;  // of the map, after it is written
    std::vector<std::string> expected;
  } cases[] = {
      {"fine", {ground}, {}, nullptr, {}},
      {"no-player", {ground}, {.player = false}, nullptr, {"no-player.tmj: the level has no player (the ball)"}},
      {"two-players",
       {ground, Object(2, "player", 8, 0.55f)},
       {},
       nullptr,
       {"two-players.tmj: object 'level-two-players/player-92': a second player (the first is 'player-2')"}},
      {"nothing-to-count",
       {ground},
       {.star = false},
       nullptr,
       {"nothing-to-count.tmj: nothing for the goal to count (no star or ball to rescue tagged \"star\", and no "
        "boss)"}},
      {"no-borders", {ground}, {.borders = false}, nullptr,
       {"no-borders.tmj: the level has no borders (border polygons round the play area)"}},
      {"coin-outside", {ground, Object(2, "coin", 230, 1)}, {}, nullptr,
       {"coin-outside.tmj: object 'level-coin-outside/coin-2': at (230.000000, 1.000000), outside the borders"}},
      {"crossed-ground",
       {Polygon(1, "ground", 0, 0, {{0, 0}, {10, -4}, {10, 0}, {0, -4}})},
       {},
       nullptr,
       {"crossed-ground.tmj: object 'level-crossed-ground/ground-1': its outline crosses itself (edges 1 and 3)"}},
      {"flat-ground",
       {Polygon(1, "ground", 0, 0, {{0, 0}, {5, 0}, {10, 0}})},
       {},
       nullptr,
       {"flat-ground.tmj: object 'level-flat-ground/ground-1': its outline has no area (3 points)"}},
      {"ellipse",
       {ground, {{"id", 2}, {"name", "pond"}, {"class", "ground"}, {"x", 640}, {"y", 0}, {"width", 128},
                 {"height", 64}, {"ellipse", true}}},
       {},
       nullptr,
       {"ellipse.tmj: object 'pond' (id 2) is an ellipse, which levels do not read (draw a rectangle or a polygon)"}},
      {"tile-layer", {ground}, {},
       [](json& map) {
         // The object layer stays, so the level is otherwise complete. The one cell holds 0,
         // Tiled's empty cell, so a tile layer is reported even when nothing is drawn on it.
         map["layers"].push_back({{"type", "tilelayer"}, {"name", "backdrop"}, {"width", 1}, {"height", 1},
                                  {"data", json::array({0})}});
       },
       {"tile-layer.tmj: layer 'backdrop' is a tile layer, which levels do not read (place objects in an object "
        "layer)"}},
      {"small-tiles", {ground}, {}, [](json& map) { map["tilewidth"] = 32; },
       {"small-tiles.tmj: tilewidth is 32; levels use 64 (one world unit is 64 px)"}},
      {"unknown-theme", {ground}, {},
       [](json& map) { map["properties"] = json::array({Prop("theme", "string", "lava")}); },
       {"unknown-theme.tmj: unknown theme 'lava' (spring, summer, autumn, winter, night, cave)"}},
  };
  std::vector<std::string> files;
  for (const Case& c : cases) {
    files.push_back(WriteLevel(c.name, c.objects, c.frame));
    if (!c.edit) continue;
    // The edit goes through the file: read back, change, write to the same path. It has to be done
    // before Check, which reads the files from disk.
    json map = json::parse(rhtool::ReadFileText(files.back()));
    c.edit(map);
    ASSERT_TRUE(rhtool::WriteFileText(files.back(), map.dump()));
  }
  const std::vector<std::vector<std::string>> found = Check(files);
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Small tiles also move every object; only the tile size's own line matters there.
    if (std::string(cases[i].name) == "small-tiles") {
      // Stops here on an empty list, since front() on one is undefined. The tile size message must
      // also be the first for this file.
      ASSERT_FALSE(found[i].empty());
      EXPECT_EQ(found[i].front(), cases[i].expected.front());
      continue;
    }
    EXPECT_EQ(found[i], cases[i].expected) << cases[i].name;
  }
}

// Every entry of the Tiled palette places its template, and the defaults it gives a placed
// tile are fields of that template. Kinds still being made (Parts of the game not yet built)
// have their icon before their template: they are named here until it exists.
TEST(LevelObjectChecks, EveryPaletteEntryPlacesItsTemplateWithItsDefaults) {
  const std::string palette = std::string(ROLLHOME_SOURCE_DIR) + "/content/levels/objects.tsj";
  // `tiles` is a copy on purpose: the parsed palette is a temporary that is gone after this
  // statement, so a reference into it would dangle.
  const json tiles = json::parse(rhtool::ReadFileText(palette))["tiles"];
  json objects = json::array();
  int id = 1;
  // A kind listed here is excused only while its template file is absent; once the file exists,
  // the kind is placed and checked like the others.
  const std::vector<std::string> coming = {"elevator", "island", "cloud", "spring", "cable-car", "teleport"};
  for (const json& t : tiles) {
    const std::string kind = t.value("type", "");
    if (!fs::exists(fs::path(ROLLHOME_SOURCE_DIR) / "content/templates/level" / (kind + ".json"))) {
      // An unlisted kind fails without ending the loop, so one run names every such kind.
      EXPECT_NE(std::find(coming.begin(), coming.end(), kind), coming.end()) << "no template for the palette's " << kind;
      continue;
    }
    // The object has a gid and no class, so its kind and defaults must come from the palette tile.
    // The gid is the tile's id plus the firstgid of 1 set below: tile 0 becomes gid 1. Braces
    // evaluate left to right, so x uses the id already raised: the first object has id 1 and x =
    // 512, 8 units, and the next stands 4 units further.
    objects.push_back({{"id", id++}, {"gid", 1 + t["id"].get<int>()}, {"x", id * 256}, {"y", -128}, {"width", 64},
                       {"height", 64}});
  }
  std::string file = WriteLevel("palette", objects);
  json map = json::parse(rhtool::ReadFileText(file));
  // WriteLevel writes no tilesets, so the palette is added afterwards. firstgid must agree with
  // the 1 added to the gids above.
  map["tilesets"] = json::array({{{"firstgid", 1}, {"source", palette}}});
  ASSERT_TRUE(rhtool::WriteFileText(file, map.dump()));
  const std::vector<std::vector<std::string>> found = Check({file});
  // Other messages are let through, as these objects are placed without links or paths. Only the
  // three phrases that mean a bad template, field or class count, and they have to match the
  // check's wording.
  for (const std::string& e : found.front()) {
    EXPECT_EQ(e.find("unknown template"), std::string::npos) << e;
    EXPECT_EQ(e.find("has no field"), std::string::npos) << e;
    EXPECT_EQ(e.find("has no class"), std::string::npos) << e;
  }
  // WriteLevel took its own copy, so the frame's objects are not counted here. The floor keeps the
  // test from passing with few or no kinds placed.
  EXPECT_GE(objects.size(), 26u) << "the templates of the palette's kinds";
}

}  // namespace
