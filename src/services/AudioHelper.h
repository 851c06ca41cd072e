#pragma once
// The component of every short-lived sound object: starts the clip on the object's source
// and, for a clip that does not loop, removes the object once the clip has ended.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

class AudioHelper : public rh::Component {
 public:
  RH_COMPONENT_TYPE(AudioHelper)

  rh::Ref<rh::AudioSource> m_source;  // the source of this object (found when not authored)

  void Awake() override;

  // Flat: the same loudness wherever the listener is.
  void Play(const rh::AudioClip& clip, bool loop);
  // Positional at (x, y, 0), heard up to `distance` away; fall-off and blend are the template's.
  void Play3D(const rh::AudioClip& clip, float distance, bool loop, rh::Vec2 position);

 private:
  void Begin(const rh::AudioClip& clip, bool loop);
  rh::Routine DestroyWhenStopped();
};
