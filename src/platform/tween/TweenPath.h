#pragma once
// A polyline through waypoints (straight or Catmull-Rom sampled), walked by arc length so
// that a path tween moves at constant speed.
#include <vector>

#include "platform/math/Math.h"
#include "platform/tween/TweenTypes.h"

namespace rh {

class ArcPath {
 public:
  // `points` are the waypoints including the start; `resolution` is the number of samples
  // per segment of a curved path (straight paths need none).
  void Build(const std::vector<Vec3>& points, PathType type, int resolution);

  // Point at a fraction of the total length (0 = first waypoint, 1 = last).
  Vec3 At(float fraction) const;
  float Length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
  const std::vector<Vec3>& Samples() const { return samples_; }

 private:
  std::vector<Vec3> samples_;
  std::vector<float> cumulative_;  // arc length from the start to each sample
};

}  // namespace rh
