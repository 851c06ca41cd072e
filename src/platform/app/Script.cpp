/*
 * Parses a timed input script into lines and plays them back against the frame clock. ParseScript
 * checks the whole text up front and gives either every line or one error. ScriptPlayer then works
 * through the lines strictly in order: a line that isn't due yet holds back all those after it.
 * Times count from an anchor, which starts at 0 and moves to a scene's start time when a 'scene'
 * line is met, so OnSceneStarted has to be told of scene starts for such a line to pass.
 */
#include "platform/app/Script.h"

#include <cstdlib>
#include <sstream>

namespace rh {

namespace {
// The names here are repeated in ParseScript's "unknown control" message; change both together.
std::optional<Key> ControlKey(const std::string& s) {
  if (s == "left") return Key::Left;
  if (s == "right") return Key::Right;
  if (s == "jump") return Key::Space;
  if (s == "up") return Key::Up;
  if (s == "escape") return Key::Escape;
  if (s == "pause") return Key::Pause;
  return std::nullopt;
}
}  // namespace

ParsedScript ParseScript(const std::string& text, const std::string& fileName) {
  ParsedScript out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // Clears the lines already parsed, so a faulty script never yields its first half.
  auto fail = [&](const std::string& msg) {
    out.error = fileName + ":" + std::to_string(number) + ": " + msg;
    out.lines.clear();
    return out;
  };
  while (std::getline(in, line)) {
    ++number;
    // Comments go before the line is split into words, so a click target can't contain '#'. Blank
    // lines are skipped below but were already counted, which keeps the reported line numbers
    // right.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    ScriptLine l;
    l.lineNumber = number;
    if (first == "scene") {
      if (!(words >> l.target)) return fail("'scene' needs a scene name");
      l.kind = ScriptLine::Kind::WaitScene;
      out.lines.push_back(l);
      continue;
    }
    char* end = nullptr;
    l.time = std::strtod(first.c_str(), &end);
    // Times needn't ascend: "2 tap jump" followed by "1 tap left" is accepted, and both fire at 2.
    if (!end || *end || l.time < 0) return fail("expected a time in seconds, found '" + first + "'");
    std::string verb, arg;
    if (!(words >> verb)) return fail("missing an action after the time");
    if (!(words >> arg)) return fail("'" + verb + "' needs an argument");
    if (verb == "click") {
      l.kind = ScriptLine::Kind::Click;
      l.target = arg;
    } else if (verb == "focus") {
      if (arg != "out" && arg != "in") return fail("'focus' takes 'out' or 'in', not '" + arg + "'");
      l.kind = ScriptLine::Kind::Focus;
      l.focused = arg == "in";
    } else {
      if (verb == "press") l.kind = ScriptLine::Kind::Press;
      else if (verb == "release") l.kind = ScriptLine::Kind::Release;
      else if (verb == "tap") l.kind = ScriptLine::Kind::Tap;
      else return fail("unknown action '" + verb + "' (press, release, tap, click, focus)");
      auto k = ControlKey(arg);
      if (!k) return fail("unknown control '" + arg + "' (left, right, jump, up, escape, pause)");
      l.key = *k;
    }
    std::string extra;
    if (words >> extra) return fail("unexpected '" + extra + "'");
    out.lines.push_back(l);
  }
  return out;
}

// Starts are kept for good, so a 'scene' line reached late can still match a start from an earlier
// frame.
void ScriptPlayer::OnSceneStarted(const std::string& name, double t) { sceneStarts_.push_back({name, t}); }

std::vector<ScriptPlayer::Action> ScriptPlayer::Step(double now) {
  std::vector<Action> actions;
  // Taps from the previous step are released before anything new, so tapping the same key again
  // gives KeyUp and then KeyDown. Line number 0 marks an action that no script line fired
  // directly.
  for (Key k : pendingTapReleases_) actions.push_back({Action::Kind::KeyUp, k, "", 0});
  pendingTapReleases_.clear();
  while (next_ < lines_.size()) {
    const ScriptLine& l = lines_[next_];
    if (l.kind == ScriptLine::Kind::WaitScene) {
      // The first start of that scene at or after the moment the previous line fired.
      bool found = false;
      for (auto& s : sceneStarts_)
        if (s.name == l.target && s.t + 1e-9 >= lastFired_) {
          // If the previous line fired at 2.0, a start at 1.5 is passed over and one at 2.3
          // becomes the anchor, so a following "0.5 press right" is due at 2.8.
          anchor_ = s.t;
          found = true;
          break;
        }
      if (!found) break;
      lastFired_ = anchor_;
      ++next_;
      continue;
    }
    // The small tolerance keeps rounding in the frame time from delaying a line by a whole frame.
    // After a long frame, several lines may fire in one step.
    if (now + 1e-9 < anchor_ + l.time) break;
    switch (l.kind) {
      case ScriptLine::Kind::Press: actions.push_back({Action::Kind::KeyDown, l.key, "", l.lineNumber}); break;
      case ScriptLine::Kind::Release: actions.push_back({Action::Kind::KeyUp, l.key, "", l.lineNumber}); break;
      case ScriptLine::Kind::Tap:
        actions.push_back({Action::Kind::KeyDown, l.key, "", l.lineNumber});
        pendingTapReleases_.push_back(l.key);
        break;
      case ScriptLine::Kind::Click: actions.push_back({Action::Kind::Click, l.key, l.target, l.lineNumber}); break;
      case ScriptLine::Kind::Focus: actions.push_back({Action::Kind::Focus, l.key, "", l.lineNumber, l.focused}); break;
      case ScriptLine::Kind::WaitScene: break;
    }
    lastFired_ = now;
    ++next_;
  }
  return actions;
}

}  // namespace rh
