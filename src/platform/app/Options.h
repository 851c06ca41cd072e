#pragma once
// The command line: the engine's options, and those the program adds (ProgramOption).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rh {

// An option of the program's own, added when the program starts (before the command line is
// read); its value lands in Options::program.
//
//   AddProgramOption({"--ads", "always|never", "whether rewarded adverts are available", false,
//                     [](const std::string& v) { return v == "always" || v == "never" ? "" : "..."; }});
struct ProgramOption {
  std::string name;              // "--level"
  std::string value;             // what it takes, as --help shows it ("FILE.tmj")
  std::string help;              // one line for --help
  bool headlessSection = false;  // listed among the headless options
  // The fault of a value ("--ads takes always or never, not 'x'"), or "" when it is fine.
  std::function<std::string(const std::string& value)> check;
};
void AddProgramOption(ProgramOption option);

struct ScreenshotRequest {
  double time = 0;
  std::string file;
};

struct Options {
  bool help = false;
  bool headless = false;
  std::string dataDir;            // default: $XDG_DATA_HOME/rollhome
  std::string resources;          // shipped resources; default beside the program
  std::string script;
  std::optional<double> seconds;
  double dt = 1.0 / 60.0;
  std::string clock;              // ISO-8601 local wall-clock time at start
  std::string trace;
  std::vector<ScreenshotRequest> screenshots;
  std::vector<double> layoutChecks;  // simulated times at which the screen's layout is checked
  int width = 1280, height = 720;
  std::map<std::string, std::string> program;  // the program's options given, by name ("--level")

  // A program option's value, or `otherwise` when it was not given.
  std::string Program(const std::string& name, const std::string& otherwise = "") const {
    auto it = program.find(name);
    return it == program.end() ? otherwise : it->second;
  }
};

// Returns false with a one-line reason on a bad command line.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string OptionsHelp();

}  // namespace rh
