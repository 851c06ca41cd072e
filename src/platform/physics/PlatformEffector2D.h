#pragma once
// A one-way platform: a body may pass through from below and stands on it from above.
// When a body starts touching the platform, the contact is allowed only if its normal
// (platform → body) lies strictly within surfaceArc of the platform's up direction (its
// rotation plus rotationalOffset) and the body is not moving upward relative to the platform.
// The decision holds while the touch lasts, so a body rising through is not pushed out
// half-way and one standing on a rising platform is not dropped. A vetoed contact is ignored
// by Box2D and reported to nobody.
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
