#pragma once
// A value over time given by breakpoints. Between points the value moves in a straight line,
// or geometrically for frequencies (equal steps in pitch sound even). Before the first point
// the first value holds, after the last the last one.
#include <cstddef>
#include <vector>

namespace rhtool::synth {

struct CurvePoint {
  double time = 0;
  double value = 0;
};

struct Curve {
  std::vector<CurvePoint> points;  // times ascending
  bool geometric = false;          // interpolate in log space (values must be > 0)

  bool Empty() const { return points.empty(); }
  double At(double t) const;
  double EndTime() const { return points.empty() ? 0 : points.back().time; }
};

// A number that may instead follow a curve (e.g. a fixed cutoff or a filter sweep).
struct Param {
  double value = 0;
  Curve curve;

  double At(double t) const { return curve.Empty() ? value : curve.At(t); }
  bool Varies() const { return curve.points.size() > 1; }
};

// Walks a curve forward in time without searching from the start every sample.
class CurveCursor {
 public:
  explicit CurveCursor(const Curve& curve) : curve_(curve) {}
  double At(double t);

 private:
  const Curve& curve_;
  std::size_t seg_ = 0;
};

}  // namespace rhtool::synth
