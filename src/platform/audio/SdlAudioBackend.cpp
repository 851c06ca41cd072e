/*
 * Plays clips on SDL_mixer channels, with entry i of channels_ describing mixer channel i. Play
 * takes the clip's converted chunk from ChunkFor and an idle channel from FreeChannel, then hands
 * out a voice holding the channel number plus one and that channel's generation. Later calls
 * compare the generation through Owns, so a voice whose channel has been reused no longer controls
 * it.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace rh {

namespace {
constexpr int kInitialChannels = 16;
constexpr int kGrowBy = 16;
}  // namespace

// A clip in the device's format. The mixer does not own the bytes of a chunk made with
// Mix_QuickLoad_RAW, so they live here, next to it.
struct SdlAudioBackend::Converted {
  // chunks_ is keyed by this address; were the data freed, a new clip could land there and get the
  // old sound.
  std::shared_ptr<const AudioClipData> clip;  // keeps the key alive
  std::vector<uint8_t> bytes;
  Mix_Chunk* chunk = nullptr;
  ~Converted() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("audio: cannot start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = std::string("audio: cannot open the audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
  // The device may have opened with other settings than asked for, and Mix_QuickLoad_RAW converts
  // nothing, so ChunkFor needs the real ones.
  Mix_QuerySpec(&b->deviceRate_, &b->deviceFormat_, &b->deviceChannels_);
  Mix_AllocateChannels(kInitialChannels);
  b->channels_.resize(kInitialChannels);
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Playback stops first, and the chunks are freed while the mixer is still open.
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Converts on first use. Null means failure or no output; nothing is then stored, so the next Play
// tries again.
Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
  auto it = chunks_.find(clip.data());
  if (it != chunks_.end()) return it->second->chunk;
  const AudioClipData& d = *clip.data();
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(d.channels), d.sampleRate, deviceFormat_,
                                               Uint8(deviceChannels_), deviceRate_);
  if (!stream) return nullptr;
  auto c = std::make_unique<Converted>();
  c->clip = clip.shared();
  const std::vector<int16_t>& samples = d.Samples();
  const int inBytes = int(samples.size() * sizeof(int16_t));
  // The flush pushes out the tail the resampler holds back; without it the end of the sound could
  // be missing.
  bool ok = SDL_AudioStreamPut(stream, samples.data(), inBytes) == 0 && SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    c->bytes.resize(size_t(std::max(0, SDL_AudioStreamAvailable(stream))));
    const int got = SDL_AudioStreamGet(stream, c->bytes.data(), int(c->bytes.size()));
    ok = got >= 0;
    if (ok) c->bytes.resize(size_t(got));
  }
  SDL_FreeAudioStream(stream);
  if (!ok || c->bytes.empty()) return nullptr;
  c->chunk = Mix_QuickLoad_RAW(c->bytes.data(), Uint32(c->bytes.size()));
  if (!c->chunk) return nullptr;
  Mix_Chunk* chunk = c->chunk;
  // Moving the pointer leaves the Converted where it is, so the chunk's pointer into bytes stays
  // good.
  chunks_.emplace(clip.data(), std::move(c));
  return chunk;
}

// Returns the lowest idle channel. When all 16 are busy it grows to 32 and returns 16, the first
// new one; -1 if the mixer can't grow.
int SdlAudioBackend::FreeChannel() {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (!Mix_Playing(int(i))) return int(i);
  const int first = int(channels_.size());
  const int want = first + kGrowBy;
  if (Mix_AllocateChannels(want) != want) return -1;
  channels_.resize(size_t(want));
  return first;
}

void SdlAudioBackend::Apply(int channel) {
  // Muting leaves the stored volume alone, so unmuting restores it. A volume of 0.5 becomes 64 of
  // 128.
  const float v = muted_ ? 0.0f : channels_[size_t(channel)].volume;
  Mix_Volume(channel, int(std::lround(v * MIX_MAX_VOLUME)));
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
  if (!clip || clip.frames() == 0) return {};
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return {};
  const int ch = FreeChannel();
  if (ch < 0) return {};
  Channel& c = channels_[size_t(ch)];
  c.generation += 1;
  c.volume = std::clamp(volume, 0.0f, 1.0f);
  Apply(ch);  // before the first samples are mixed
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) != ch) return {};
  return {uint32_t(ch) + 1, c.generation};
}

// Stays true after the sound ends, until the channel is reused; hence IsPlaying asks the mixer
// too.
bool SdlAudioBackend::Owns(VoiceId voice) const {
  return voice.valid() && voice.slot <= channels_.size() && channels_[voice.slot - 1].generation == voice.generation;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  if (Owns(voice)) Mix_HaltChannel(int(voice.slot - 1));
}

void SdlAudioBackend::StopAll() { Mix_HaltChannel(-1); }

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  return Owns(voice) && Mix_Playing(int(voice.slot - 1)) != 0;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (!IsPlaying(voice)) return;
  const int ch = int(voice.slot - 1);
  channels_[size_t(ch)].volume = std::clamp(volume, 0.0f, 1.0f);
  Apply(ch);
}

void SdlAudioBackend::SetMasterMute(bool mute) {
  muted_ = mute;
  for (size_t i = 0; i < channels_.size(); ++i) Apply(int(i));
}

void SdlAudioBackend::SetPaused(bool paused) {
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

int SdlAudioBackend::playingCount() const { return Mix_Playing(-1); }

int SdlAudioBackend::mixerVolume(VoiceId voice) const {
  return IsPlaying(voice) ? Mix_Volume(int(voice.slot - 1), -1) : -1;
}

}  // namespace rh
