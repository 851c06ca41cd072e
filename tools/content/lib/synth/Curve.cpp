/*
 * Evaluates breakpoint curves: both lookups hold the end values and share Lerp, but the cursor
 * resumes from its last segment. It keeps a reference, so the curve must outlive it.
 */
#include "Curve.h"

#include <cmath>

namespace rhtool::synth {

static double Lerp(const CurvePoint& a, const CurvePoint& b, double t, bool geometric) {
  double span = b.time - a.time;
  double x = span > 0 ? (t - a.time) / span : 1.0;
  // Halfway from 100 to 400 this gives 200, where the straight line gives 250.
  if (geometric) return a.value * std::pow(b.value / a.value, x);
  return a.value + (b.value - a.value) * x;
}

double Curve::At(double t) const {
  if (points.empty()) return 0;
  if (t <= points.front().time) return points.front().value;
  if (t >= points.back().time) return points.back().value;
  std::size_t i = 1;
  while (points[i].time < t) ++i;
  return Lerp(points[i - 1], points[i], t, geometric);
}

double CurveCursor::At(double t) {
  const auto& p = curve_.points;
  if (p.empty()) return 0;
  if (t <= p.front().time) return p.front().value;
  if (t >= p.back().time) return p.back().value;
  // A time before the current segment restarts the search, so going backwards works but costs
  // more.
  if (seg_ + 1 >= p.size() || p[seg_].time > t) seg_ = 0;
  while (p[seg_ + 1].time < t) ++seg_;
  return Lerp(p[seg_], p[seg_ + 1], t, curve_.geometric);
}

}  // namespace rhtool::synth
