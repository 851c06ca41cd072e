#pragma once
// What a renderer needs to draw a skeleton: one textured quad per visible slot.
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace rh {

class Skeleton;

struct SkeletonDrawItem {
  std::string_view sprite;  // atlas region; valid while the rig is loaded
  // Maps the unit quad, corners (-0.5, -0.5) to (0.5, 0.5), onto the picture in the
  // skeleton's space (root transform included).
  Mat2D world;
  Color color;  // skeleton × slot × attachment
  int slot = 0;
};

// Replaces `out` with the skeleton's pictures in draw order (back to front). Empty and fully
// transparent slots are left out. Uses the bone world transforms as last updated.
void CollectDraws(const Skeleton& skeleton, std::vector<SkeletonDrawItem>& out);

}  // namespace rh
