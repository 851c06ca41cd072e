/*
 * Turns the command line into an Options value and builds the --help text. Both read one registry
 * of options that AddProgramOption fills, so an option added after ParseOptions has run is
 * reported as unknown. Parsing goes left to right and stops at the first fault with one line in
 * error; by then Options already holds whatever came earlier, so a false return leaves it half
 * filled. A last pass refuses certain options when --headless was not given.
 */
#include "platform/app/Options.h"

#include <algorithm>
#include <cstdlib>

#include "platform/device/Clock.h"

namespace rh {

namespace {
// Accepts the text only if strtod consumed all of it: "1.5" passes, while "1.5s" fails because end
// stops at the 's'. The empty string needs its own test, since there end already points at the
// terminating zero. out is written even on failure.
bool ParseDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && !*end && !s.empty();
}

// A local static is built on first use, so an option may be added from another file's static
// initialiser, whatever the order of initialisation.
std::vector<ProgramOption>& ProgramOptions() {
  static std::vector<ProgramOption> options;
  return options;
}

std::string ProgramHelp(bool headlessSection) {
  std::string out;
  for (const ProgramOption& p : ProgramOptions()) {
    if (p.headlessSection != headlessSection) continue;
    std::string left = "  " + p.name + (p.value.empty() ? "" : " " + p.value);
    // Lines the help texts up with the built-in rows, which start at column 26: "  --level
    // FILE.tmj" has 18 characters and gets 8 spaces. A left part of 26 or more still gets one
    // space.
    left.resize(std::max<size_t>(left.size() + 1, 26), ' ');
    out += left + p.help + "\n";
  }
  return out;
}
}  // namespace

void AddProgramOption(ProgramOption option) { ProgramOptions().push_back(std::move(option)); }

std::string OptionsHelp() {
  return "usage: rollhome [options]\n"
         "  --headless              run without window or sound, as fast as possible\n"
         "  --data-dir DIR          where the profile lives (default $XDG_DATA_HOME/rollhome)\n"
         "  --resources DIR         shipped resources (default: beside the program)\n"
         "  --size WxH              screen size in pixels (default 1280x720); a portrait size shows\n"
         "                          the game in a landscape band with bars above and below\n" +
         ProgramHelp(false) +
         "headless only:\n"
         "  --script FILE           timed input script\n"
         "  --seconds S             stop after S simulated seconds\n"
         "  --dt S                  frame time (default 1/60)\n"
         "  --clock ISO-8601        local wall-clock time at start (advances with the game)\n"
         "  --trace FILE            write scene starts, hub events and the ball as JSON lines\n"
         "  --screenshot T:FILE.png render the frame at simulated time T (repeatable)\n"
         "  --check-layout T        at simulated time T, check that every control on screen lies\n"
         "                          inside it, overlaps no other and gets its own taps; each\n"
         "                          fault is one line on standard error, and the run exits 5\n"
         "                          (repeatable)\n" +
         ProgramHelp(true) +
         "  --help                  this text\n"
         "script lines (times in seconds, counted from the start or the last 'scene' line):\n"
         "  scene Home|Level        wait until that scene has started\n"
         "  T press|release|tap KEY hold, let go, or press for one frame: left, right, jump, up,\n"
         "                          escape (also the phone's back button), pause (P)\n"
         "  T click NAME-OR-PATH    a finger down and up on a control (button-play, a/b/c)\n"
         "  T focus out|in          the game loses focus (sent to the background, as a phone\n"
         "                          app: no frame runs, sounds hold, the profile is saved) and\n"
         "                          gets it back; times and --seconds count the time away\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    // Stays bound to the option itself after value() has moved i on, so error messages and the key
    // in o.program name the option and not its value.
    const std::string& a = args[i];
    // Takes the next argument as the value and steps i past it, so the loop doesn't read it as an
    // option. Whatever follows is taken, even text that starts with dashes.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--resources") {
      if (!value(o.resources)) return false;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--trace") {
      if (!value(o.trace)) return false;
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      double s;
      if (!ParseDouble(v, s) || s < 0) {
        error = "--seconds needs a number of seconds, not '" + v + "'";
        return false;
      }
      o.seconds = s;
    } else if (a == "--dt") {
      if (!value(v)) return false;
      if (!ParseDouble(v, o.dt) || o.dt <= 0 || o.dt > 1) {
        error = "--dt needs a frame time between 0 and 1 second, not '" + v + "'";
        return false;
      }
    } else if (a == "--clock") {
      if (!value(o.clock)) return false;
      // Parsed here only as a check; Options keeps the text as given.
      if (!ParseIso8601(o.clock)) {
        error = "--clock needs an ISO-8601 time such as 2026-12-23T18:00:00, not '" + o.clock + "'";
        return false;
      }
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      // Splits at the first colon, so the file name may hold more of them: "2.5:a:b.png" gives
      // time 2.5 and file "a:b.png". An empty time or an empty file name is refused.
      size_t colon = v.find(':');
      ScreenshotRequest r;
      if (colon == std::string::npos || !ParseDouble(v.substr(0, colon), r.time) || r.time < 0 ||
          colon + 1 >= v.size()) {
        error = "--screenshot needs T:FILE.png, not '" + v + "'";
        return false;
      }
      r.file = v.substr(colon + 1);
      o.screenshots.push_back(r);
    } else if (a == "--check-layout") {
      if (!value(v)) return false;
      double t;
      if (!ParseDouble(v, t) || t < 0) {
        error = "--check-layout needs a time in seconds, not '" + v + "'";
        return false;
      }
      o.layoutChecks.push_back(t);
    } else if (a == "--size") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      char x = 0;
      char tail = 0;
      // Exactly three conversions must succeed: "1280x720" gives 3, "1280" gives 1, and
      // "1280x720p" gives 4 because tail catches the 'p'.
      if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &tail) != 3 || (x != 'x' && x != 'X') || w < 64 ||
          h < 64 || w > 8192 || h > 8192) {
        error = "--size needs WIDTHxHEIGHT (64 to 8192), not '" + v + "'";
        return false;
      }
      o.width = w;
      // Searched after the built-in names, so a program option can't replace one of those. One
      // declared without a value text takes no argument and is stored as "", and its check, if it
      // has one, is called with "".
      o.height = h;
    } else if (auto p = std::find_if(ProgramOptions().begin(), ProgramOptions().end(),
                                     [&](const ProgramOption& po) { return po.name == a; });
               p != ProgramOptions().end()) {
      if (!p->value.empty() && !value(v)) return false;
      if (p->check) error = p->check(v);
      if (!error.empty()) return false;
      o.program[a] = v;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (!o.headless) {
    // Looks through the raw arguments because the parsed fields can't always tell: dt holds 1/60
    // whether or not --dt was given. It runs after the loop so that --headless may come last.
    const char* headlessOnly[] = {"--script", "--seconds", "--trace", "--screenshot", "--dt", "--check-layout"};
    for (const std::string& a : args)
      for (const char* h : headlessOnly)
        if (a == h) {
          error = std::string(h) + " needs --headless";
          return false;
        }
  }
  return true;
}

}  // namespace rh
