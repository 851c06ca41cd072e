#pragma once
// Drawing between logical frames. The game's logic runs at a fixed rate whatever the display
// does; a display faster than that draws each object between its poses of the last two
// logical frames, so a 120 Hz screen shows smooth motion of a game that plays exactly as at
// 60 Hz. Only the picture moves: no pose the game or the physics reads is touched.
#include "platform/math/Math.h"

namespace rh {

class Scene;
class Transform;

class FrameInterpolation {
 public:
  // Before a logical frame: the poses now are the "previous" ones of the frame to come.
  static void Capture(Scene& scene, Scene* persistent);
  // How far the display is between the previous logical frame (0) and the last one (1).
  static void SetAlpha(float alpha);
  static float alpha();
  // Forgets every pose (a scene switch, tests): objects draw where they are.
  static void Clear();

  // For the frame renderer: the matrix that moves what is drawn at `t`'s pose now to its
  // pose between the two frames (identity when there is nothing to blend).
  static Mat2D Correction(const Transform* t);
};

}  // namespace rh
