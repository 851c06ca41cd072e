// The campaign order (content/levels/order.json): the check holds it, the level files and the
// replays to each other, naming the file at fault, and the pack writes it into the level scene's
// LevelManager. The content is the shipped one, with a levels folder and replays of each case's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pack/ContentProject.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

const fs::path kShipped = fs::path(ROLLHOME_SOURCE_DIR) / "content";

class LevelOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("rh-level-order-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content" / "levels");
    fs::create_directories(root / "replays");
    for (const char* shared : {"settings.json", "templates", "scenes", "catalogue", "rigs"})
      fs::create_directory_symlink(kShipped / shared, root / "content" / shared);
  }
  void TearDown() override { fs::remove_all(root); }

  // Level files and replays copied from the shipped ones, and the order as given.
  void Make(const Lines& levels, const Lines& replays, const std::string& order) {
    for (const std::string& l : levels)
      fs::copy_file(kShipped / "levels" / (l + ".tmj"), root / "content" / "levels" / (l + ".tmj"));
    for (const std::string& r : replays) std::ofstream(root / "replays" / (r + ".script")) << "scene Level\n";
    std::ofstream(root / "content" / "levels" / "order.json") << order;
  }
  rhtool::ContentProject Load() {
    return rhtool::LoadContentProject((root / "content").string(), {}, true,
                                      std::string(ROLLHOME_BINARY_DIR) + "/resources/atlases",
                                      {std::string(ROLLHOME_BINARY_DIR) + "/content/rigs"});
  }
  // What `rollhome-content check` reports about this content.
  Lines Check() {
    const rhtool::ContentProject p = Load();
    Lines errors = rhtool::CheckContent(p);
    for (const std::string& e : rhtool::CheckReplays(p, (root / "replays").string())) errors.push_back(e);
    return errors;
  }

  fs::path root;
};

TEST_F(LevelOrderTest, EveryListedLevelHasItsFileAndReplayAndEveryLevelFileIsListed) {
  struct Case {
    Lines levels, replays;
    std::string order;
    Lines problems;  // "@" is the case's folder
  } cases[] = {
      {{"1", "2"}, {"1", "2"}, R"(["2", "1"])", {}},
      {{"1", "2"}, {"1"}, R"(["1", "2"])", {"@/content/levels/order.json: level '2' has no replay (@/replays/2.script)"}},
      {{"1", "2"}, {"1", "2"}, R"(["1"])",
       {"@/content/levels/2.tmj: the level is not in the campaign order (@/content/levels/order.json)"}},
      {{"1"}, {"1", "9"}, R"(["1", "9"])",
       {"@/content/levels/order.json: level '9' has no level file (@/content/levels/9.tmj)"}},
      {{"1"}, {"1"}, R"(["1", "1", 2])",
       {"@/content/levels/order.json: level '1' is listed twice", "@/content/levels/order.json: 2 is not a level name"}},
      {{"1"}, {"1"}, R"({"1": 0})",
       {"@/content/levels/order.json: not a list of level names (like [\"1\", \"2\"])",
        "@/content/levels/1.tmj: the level is not in the campaign order (@/content/levels/order.json)"}},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Make(c.levels, c.replays, c.order);
    Lines expected;
    for (std::string line : c.problems) {
      for (size_t at; (at = line.find('@')) != std::string::npos;) line.replace(at, 1, root.string());
      expected.push_back(line);
    }
    EXPECT_EQ(Check(), expected) << c.order;
  }
}

TEST_F(LevelOrderTest, ThePackWritesTheOrderIntoTheLevelManagerAndRefusesASecondOne) {
  Make({"1", "2"}, {}, R"(["2", "1"])");
  const rhtool::ContentProject p = Load();
  const std::string scene = rhtool::ReadFileText((kShipped / "scenes" / "Level.scene").string());
  Lines errors;
  const nlohmann::json packed = nlohmann::json::parse(rhtool::LevelSceneWithOrder(p, scene, "Level.scene", errors));
  ASSERT_EQ(errors, Lines{});
  const nlohmann::json* manager = nullptr;
  for (const auto& o : packed["objects"])
    if (o.contains("components"))
      for (const auto& comp : o["components"])
        if (comp.value("type", "") == "LevelManager") manager = &comp;
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ((*manager)["m_levelsSortDefault"], nlohmann::json::parse(R"(["2", "1"])"));

  // A scene that carries its own order would hide the content file's.
  nlohmann::json twice = packed;
  rhtool::LevelSceneWithOrder(p, twice.dump(), "Level.scene", errors);
  EXPECT_EQ(errors, Lines{"Level.scene: the LevelManager's m_levelsSortDefault comes from " +
                          (root / "content" / "levels" / "order.json").string() + "; leave it out of the scene"});
}

}  // namespace
