/*
 * Build turns waypoints into samples plus a running length for each, and At searches those lengths
 * to turn a fraction into a point. Build replaces earlier results; until it gets points, At
 * returns a default vector.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>

namespace rh {
namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
          (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

}  // namespace

void ArcPath::Build(const std::vector<Vec3>& points, PathType type, int resolution) {
  samples_.clear();
  cumulative_.clear();
  if (points.empty()) return;
  if (type == PathType::Linear || points.size() < 2) {
    samples_ = points;
  } else {
    const int steps = std::max(1, resolution);
    const size_t n = points.size();
    samples_.reserve((n - 1) * static_cast<size_t>(steps) + 1);
    // The end points are repeated so that the curve starts and ends on them.
    for (size_t i = 0; i + 1 < n; ++i) {
      const Vec3 p0 = points[i == 0 ? 0 : i - 1];
      const Vec3 p3 = points[std::min(i + 2, n - 1)];
      // Stops short of t = 1, as the next segment supplies that waypoint. Four points at
      // resolution 10 give 30 samples plus the final one.
      for (int s = 0; s < steps; ++s)
        samples_.push_back(CatmullRom(p0, points[i], points[i + 1], p3, static_cast<float>(s) / steps));
    }
    samples_.push_back(points.back());
  }
  cumulative_.reserve(samples_.size());
  float total = 0;
  cumulative_.push_back(0);
  for (size_t i = 1; i < samples_.size(); ++i) {
    total += Vec3::Distance(samples_[i - 1], samples_[i]);
    cumulative_.push_back(total);
  }
}

Vec3 ArcPath::At(float fraction) const {
  if (samples_.empty()) return {};
  const float total = Length();
  if (total <= 0 || fraction <= 0) return samples_.front();
  if (fraction >= 1) return samples_.back();
  const float s = fraction * total;
  // First sample whose distance exceeds s; the point lies on the segment before it.
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
  // The first length is 0, so hi is at least 1 and lo cannot underflow; the min covers rounding
  // that puts s at the total. With lengths 0, 3, 7 and fraction 0.5, s is 3.5, hi is 2 and u is
  // 0.125.
  const size_t hi = std::min(static_cast<size_t>(it - cumulative_.begin()), samples_.size() - 1);
  const size_t lo = hi - 1;
  const float span = cumulative_[hi] - cumulative_[lo];
  const float u = span > 0 ? (s - cumulative_[lo]) / span : 0;
  return Lerp(samples_[lo], samples_[hi], u);
}

}  // namespace rh
