#pragma once
// Raw pointer stream from the window (mouse and fingers) for the UI's widgets.
#include "platform/math/Math.h"

namespace rh {

struct PointerEvent {
  enum class Phase { Down, Move, Up };
  Phase phase = Phase::Down;
  int id = 0;        // 0 for the mouse, 1, 2, … for fingers (stable while a finger is down)
  Vec2 position;     // output pixels, origin top-left
};

}  // namespace rh
