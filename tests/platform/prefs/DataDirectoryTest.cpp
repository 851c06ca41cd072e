/*
 * Checks how the data folder is chosen from XDG_DATA_HOME and HOME, and that a reason is given
 * when there is none. The environment belongs to the whole process, so the cases change it through
 * guards that put the old values back before the next case runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace {

// Sets (or with nullopt unsets) an environment variable for the life of the guard.
class EnvVar {
 public:
  // Only the pointer to the name is kept, so the name must outlive the guard; string literals do.
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied, because the pointer from getenv may not survive the setenv below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // A copy would restore the variable a second time.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectory, FollowsXdgDataHomeThenHomeAndCreatesTheFolder) {
  prefs_test::ScratchFolder folder;
  const std::string home = folder / "home";
  const std::string fromHome = home + "/.local/share/rollhome";
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    std::string expected;
  };
  const Case cases[] = {
      {"absolute XDG_DATA_HOME, parents missing", folder / "xdg/deeper", folder / "xdg/deeper/rollhome"},
      {"no XDG_DATA_HOME", std::nullopt, fromHome},
      {"empty XDG_DATA_HOME", std::string(), fromHome},
      {"relative XDG_DATA_HOME is ignored", std::string("relative/data"), fromHome},
  };
  // This folder does not exist yet, so the first fallback to it has to create the whole chain of
  // parents.
  EnvVar homeVar("HOME", home);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three cases share one expected folder, so it is removed to make each of them create it
    // again.
    std::filesystem::remove_all(c.expected);
    EnvVar xdgVar("XDG_DATA_HOME", c.xdg);
    // Starts with text to show that success empties it.
    std::string error = "not cleared";
    EXPECT_EQ(rh::DataDirectory(&error), c.expected);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    EXPECT_EQ(rh::DataDirectory(), c.expected);  // already there: fine too
  }
}

TEST(DataDirectory, ReportsWhyThereIsNone) {
  prefs_test::ScratchFolder folder;
  prefs_test::WriteBytes(folder / "file", "x");
  struct Case {
    const char* name;
    std::optional<std::string> xdg, home;
  };
  const Case cases[] = {
      {"no home at all", std::nullopt, std::nullopt},
      {"relative home", std::nullopt, std::string("home")},
      {"XDG_DATA_HOME under a file", folder / "file/data", std::nullopt},
      {"rollhome is a file", folder / "with-file", std::nullopt},
  };
  // The parent is a usable folder here; only the final name is taken, by a file.
  std::filesystem::create_directory(folder / "with-file");
  prefs_test::WriteBytes(folder / "with-file/rollhome", "x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnvVar xdgVar("XDG_DATA_HOME", c.xdg);
    EnvVar homeVar("HOME", c.home);
    std::string error;
    EXPECT_EQ(rh::DataDirectory(&error), "");
    EXPECT_NE(error, "");
  }
}

}  // namespace
