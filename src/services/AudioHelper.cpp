#include "services/AudioHelper.h"

#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

RH_REGISTER_COMPONENT(AudioHelper, RH_FIELD(m_source));

void AudioHelper::Awake() {
  if (!m_source) m_source = GetComponent<rh::AudioSource>();
}

void AudioHelper::Play(const rh::AudioClip& clip, bool loop) {
  if (rh::AudioSource* s = m_source.get()) s->spatialBlend = 0;
  Begin(clip, loop);
}

void AudioHelper::Play3D(const rh::AudioClip& clip, float distance, bool loop, rh::Vec2 position) {
  transform()->SetPosition({position.x, position.y, 0});
  if (rh::AudioSource* s = m_source.get()) s->maxDistance = distance;
  Begin(clip, loop);
}

void AudioHelper::Begin(const rh::AudioClip& clip, bool loop) {
  rh::AudioSource* s = m_source.get();
  if (s) {
    s->clip = clip;
    s->loop = loop;
    s->Play();
  }
  // A loop stays until its caller destroys the object; anything else goes once it is silent
  // (a missing clip never starts, so its object goes on the next frame).
  if (!loop) StartCoroutine(DestroyWhenStopped());
}

rh::Routine AudioHelper::DestroyWhenStopped() {
  co_await rh::WaitUntil([this] {
    rh::AudioSource* s = m_source.get();
    return !s || !s->isPlaying();
  });
  rh::Destroy(gameObject());
}
