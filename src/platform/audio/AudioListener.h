#pragma once
// The ear of the scene, on the camera object. Positional sources are heard by their
// distance from it in the x-y plane (the camera stands in front of the level, so depth is
// left out).
//
// Fall-off (linear): full volume up to 1 unit away, then falling in a straight line to
// silence at the source's maxDistance:
//   gain(d) = 1                              for d <= 1
//           = (maxDistance - d) / (maxDistance - 1)   for 1 < d < maxDistance
//           = 0                              for d >= maxDistance
// A maxDistance of 1 or less is full volume within maxDistance and silence beyond.
// A source with spatialBlend b is heard at volume × ((1 - b) + b × gain); with no listener
// in the scene positional sources are heard as if flat.
#include "platform/scene/Component.h"

namespace rh {

float DistanceGain(float distance, float maxDistance);

class AudioListener final : public Component {
 public:
  RH_COMPONENT_TYPE(AudioListener)
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rh
