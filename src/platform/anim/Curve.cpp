#include "platform/anim/Curve.h"

namespace rh {

namespace {
float Bezier1D(float p1, float p2, float t) {
  const float u = 1.0f - t;
  return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
}
}  // namespace

float Curve::Apply(float fraction) const {
  switch (type) {
    case CurveType::Linear:
      return fraction;
    case CurveType::Stepped:
      return fraction >= 1.0f ? 1.0f : 0.0f;
    case CurveType::Bezier:
      break;
  }
  if (fraction <= 0.0f) return 0.0f;
  if (fraction >= 1.0f) return 1.0f;
  // x(t) is monotonic because both control x values lie in [0, 1]; bisection is robust and
  // cheap enough for a few dozen timelines per skeleton.
  float lo = 0.0f, hi = 1.0f, t = fraction;
  for (int i = 0; i < 20; ++i) {
    t = 0.5f * (lo + hi);
    if (Bezier1D(cx1, cx2, t) < fraction)
      lo = t;
    else
      hi = t;
  }
  return Bezier1D(cy1, cy2, 0.5f * (lo + hi));
}

}  // namespace rh
