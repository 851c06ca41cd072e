/*
 * Exercises capped reads and all-or-nothing writes on real files in a scratch folder that SetUp
 * creates and TearDown deletes with its contents. Each test puts its own inputs there through
 * Write and compares results and error texts with what the file layer returns. Failures are
 * provoked with real obstacles, such as a pipe, an over-long name, a missing folder and a full
 * device.
 */
#include "platform/io/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("rh-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is readable once the
    // path is returned. Binary mode keeps the file's size equal to the string's, which the limit
    // cases count on.
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  fs::path dir;
};

TEST_F(FilesTest, ReadsRegularFilesWithinTheLimitAndRefusesEverythingElse) {
  const std::string small = Write("small.txt", "hello");
  const std::string big = Write("big.txt", std::string(2000, 'x'));
  fs::create_directories(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  // The limit is inclusive: 2000 bytes pass at 2000 and fail at 1999.
  struct Case {
    std::string path;
    size_t limit;
    bool ok;
    std::string error;
  } cases[] = {
      {small, 100, true, ""},
      {big, 2000, true, ""},
      {big, 1999, false, "is larger than 1999 bytes"},
      {(dir / "folder").string(), 100, false, "is a folder, not a file"},
      {(dir / "pipe").string(), 100, false, "is not a regular file"},  // would never end
      {"/dev/zero", 100, false, "is not a regular file"},
      {(dir / "missing").string(), 100, false, "is missing"},
      {(dir / std::string(300, 'a')).string(), 100, false, "has a path that is too long"},
  };
  for (const Case& c : cases) {
    const rh::io::FileText r = rh::io::ReadFile(c.path, c.limit);
    EXPECT_EQ(r.ok, c.ok) << c.path;
    EXPECT_EQ(r.error, c.error) << c.path;
  }
  EXPECT_EQ(rh::io::ReadFile(small).text, "hello");
}

TEST_F(FilesTest, AnAtomicWriteReplacesWholeOrLeavesTheOldFile) {
  const std::string path = Write("settings.json", "old");
  std::string error;
  ASSERT_TRUE(rh::io::WriteFileAtomically(path, "new text", &error)) << error;
  EXPECT_EQ(rh::io::ReadFile(path).text, "new text");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  // A write that cannot happen (its folder is gone) reports it and leaves nothing behind.
  EXPECT_FALSE(rh::io::WriteFileAtomically((dir / "no" / "such.json").string(), "x", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  // A full disk: the old file stays as it was.
  if (fs::exists("/dev/full")) {
    const std::string full = (dir / "full.json").string();
    Write("full.json", "kept");
    // The new text goes to the ".tmp" name first, so this link sends it to a device that refuses
    // every write for lack of space.
    fs::create_symlink("/dev/full", full + ".tmp");
    EXPECT_FALSE(rh::io::WriteFileAtomically(full, std::string(100000, 'y'), &error));
    EXPECT_EQ(rh::io::ReadFile(full).text, "kept");
  }
}

}  // namespace
