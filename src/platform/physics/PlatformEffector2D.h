#pragma once
// A one-way platform: a body may pass through from below and stands on it from above.
// A contact is resolved only when its normal (platform → body) lies within surfaceArc of
// the platform's up direction (its rotation plus rotationalOffset) and the body is not moving
// upward relative to the platform; otherwise Box2D is told to ignore it for that step, and no
// contact is reported for it.
#include "platform/physics/Effector2D.h"

namespace rh {

class PlatformEffector2D final : public Effector2D {
 public:
  RH_COMPONENT_TYPE(PlatformEffector2D)
  bool useOneWay = true;
  float surfaceArc = 180;      // degrees, centred on up
  float rotationalOffset = 0;  // degrees

  // `normal` points from the platform to the body; `relativeVelocity` is the body's velocity
  // minus the platform's.
  bool AllowsContact(Vec2 normal, Vec2 relativeVelocity) const;
};

}  // namespace rh
