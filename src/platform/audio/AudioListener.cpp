/*
 * Turns distance into a linear gain for AudioSource::effectiveVolume and keeps a listener known to
 * Audio only while it is enabled.
 */
#include "platform/audio/AudioListener.h"

#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/scene/FieldIO.h"

namespace rh {

float DistanceGain(float distance, float maxDistance) {
  if (!(distance >= 0)) distance = 0;  // also catches NaN
  constexpr float kFullWithin = 1.0f;
  // Handled first, since the division below needs maxDistance above 1.
  if (maxDistance <= kFullWithin) return distance <= maxDistance ? 1.0f : 0.0f;
  if (distance <= kFullWithin) return 1.0f;
  if (distance >= maxDistance) return 0.0f;
  // With maxDistance 10, a distance of 5.5 gives 4.5 / 9 = 0.5.
  return (maxDistance - distance) / (maxDistance - kFullWithin);
}

void AudioListener::OnEnable() { Audio::AddListener(this); }
void AudioListener::OnDisable() { Audio::RemoveListener(this); }

// No fields, so registered without the field macro.
[[maybe_unused]] static const bool kRegistered = ComponentRegistry::Register<AudioListener>(AudioListener::kTypeName, {});

}  // namespace rh
