#pragma once
// The headless trace: JSON lines of scene starts, hub events and the ball.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "platform/math/Math.h"

namespace rollhome {

class TraceWriter {
 public:
  bool Open(const std::string& path);
  ~TraceWriter();
  void SceneStarted(double t, const std::string& scene);
  void Event(double t, const char* name, const std::string& argsJson);
  void Ball(double t, rh::Vec2 position, rh::Vec2 velocity);
  // {"t":…,"level":"3"}: a level placed in the level scene, by its name.
  void LevelPlaced(double t, const std::string& level);
  bool open() const { return file_ != nullptr; }

 private:
  void Line(const std::string& s);
  FILE* file_ = nullptr;
};

std::string FormatTime(double t);

}  // namespace rollhome
