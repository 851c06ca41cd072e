#pragma once
// The F3 overlay: average frame time and rate of the last frames, drawn with the text
// renderer on the middle of the bottom edge, clear of the avatar and the corner buttons.
// The numbers are re-drawn four times a second.
#include <array>

#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

namespace rh {

class FrameTimeOverlay {
 public:
  void AddFrame(double seconds);
  double averageSeconds() const;
  // Draws in output pixels; `now` is a clock in seconds.
  void Draw(DrawList& draw, double now);

 private:
  std::array<double, 60> times_{};
  int count_ = 0, next_ = 0;
  double madeAt_ = -1;
  Texture text_;
};

}  // namespace rh
