/*
 * Picks the first absolute base folder from the environment, makes the game's folder below it and
 * returns its path. Failures go through `fail`, which fills in the reason when the caller wants
 * one.
 */
#include "platform/prefs/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace rh {

namespace {

// The XDG rules ignore a relative XDG_DATA_HOME.
bool IsAbsolute(const char* value) { return value && value[0] == '/'; }

}  // namespace

std::string DataDirectory(std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return std::string();
  };
  if (error) error->clear();
  fs::path dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); IsAbsolute(xdg)) {
    dir = fs::path(xdg) / "rollhome";
  } else if (const char* home = std::getenv("HOME"); IsAbsolute(home)) {
    dir = fs::path(home) / ".local" / "share" / "rollhome";
  } else {
    return fail("no data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path");
  }
  std::error_code ec;
  // A folder that already exists is no error, and the call then returns false, so `ec` is tested
  // rather than the result.
  fs::create_directories(dir, ec);
  if (ec) return fail("cannot create the data folder " + dir.string() + ": " + ec.message());
  if (!fs::is_directory(dir, ec)) return fail("the data folder " + dir.string() + " is not a folder");
  return dir.string();
}

}  // namespace rh
