#pragma once
// The command line of the game.
#include <optional>
#include <string>
#include <vector>

namespace rh {

struct ScreenshotRequest {
  double time = 0;
  std::string file;
};

struct Options {
  bool help = false;
  bool headless = false;
  std::string dataDir;            // default: $XDG_DATA_HOME/rollhome
  std::string remoteConfig;       // server values for the remote settings
  std::string resources;          // shipped resources; default beside the program
  std::string script;
  std::optional<double> seconds;
  double dt = 1.0 / 60.0;
  std::string clock;              // ISO-8601 local wall-clock time at start
  std::string trace;
  std::string level;              // a .tmj level file to play
  std::vector<ScreenshotRequest> screenshots;
  std::vector<double> layoutChecks;  // simulated times at which the screen's layout is checked
  int width = 1280, height = 720;
  std::string ads = "always";     // rewarded advert fill: always | never
};

// Returns false with a one-line reason on a bad command line.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string OptionsHelp();

}  // namespace rh
