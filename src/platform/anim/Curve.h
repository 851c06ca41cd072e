#pragma once
// How a key's value moves toward the next key.
#include <cstdint>

namespace rh {

enum class CurveType : std::uint8_t { Linear, Stepped, Bezier };

struct Curve {
  CurveType type = CurveType::Linear;
  // Bezier control points over the unit segment (start (0,0), end (1,1)); cx1, cx2 in [0, 1].
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

  // Maps the linear fraction of the segment (0..1) to the fraction of the value change.
  float Apply(float fraction) const;
};

}  // namespace rh
