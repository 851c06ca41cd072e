#pragma once
// Timed input scripts for headless runs.
//
//   # comment
//   scene Level              wait until that scene has started; later times count from then
//   0.5 press right          hold a control (left, right, jump, up, escape, pause)
//   2.0 release right
//   2.5 tap jump             press for one frame
//   3.0 click button-play    pointer down and up on the first active object of that name
//                            (or a path "Canvas/HUD/button-pause")
//   4.0 focus out            the game loses focus (a phone app sent to the background):
//   9.0 focus in             no frame runs until it comes back; times still count
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Input.h"

namespace rh {

struct ScriptLine {
  enum class Kind { WaitScene, Press, Release, Tap, Click, Focus };
  Kind kind = Kind::Press;
  double time = 0;      // seconds after the anchor (start, or the last `scene` line)
  Key key = Key::Left;  // Press / Release / Tap
  std::string target;   // scene name (WaitScene) or object name / path (Click)
  bool focused = true;  // Focus: in (true) or out
  int lineNumber = 0;
};

struct ParsedScript {
  std::vector<ScriptLine> lines;
  std::string error;  // "script.txt:4: unknown control 'jmp'"; empty when fine
};

ParsedScript ParseScript(const std::string& text, const std::string& fileName);

// Plays a script against the frame clock. Call Step() once per frame before the frame runs.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}

  // A scene has started at game time t.
  void OnSceneStarted(const std::string& name, double t);

  struct Action {
    enum class Kind { KeyDown, KeyUp, Click, Focus } kind;
    Key key = Key::Left;
    std::string target;
    int lineNumber = 0;
    bool focused = true;
  };
  // Actions due at game time `now` (taps are released on the following step).
  std::vector<Action> Step(double now);
  bool finished() const { return next_ >= lines_.size() && pendingTapReleases_.empty(); }
  // Game time at which the last line fired (for run-until-done defaults).
  double lastFiredAt() const { return lastFired_; }

 private:
  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
  double anchor_ = 0;
  double lastFired_ = 0;
  struct SceneStart {
    std::string name;
    double t;
  };
  std::vector<SceneStart> sceneStarts_;
  std::vector<Key> pendingTapReleases_;
};

}  // namespace rh
