#pragma once
// The clip registry: every loaded sound by name. The game's sounds are the WAV files of
// <resources>/sounds, each named by its file stem ("collect-coin.wav" is "collect-coin").
// Load the clips before building scenes that name them.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Registry.h"

namespace rh {

class AudioClips {
 public:
  // Every "*.wav" of `folder`. All or nothing: on a fault nothing is added and the result is
  // one line naming the file and the fault; "" on success.
  static std::string Load(const std::string& folder);
  // One file, named by its stem. "" on success.
  static std::string LoadFile(const std::string& path);
  // Decodes WAV bytes into a clip named `name` (not registered); `error` on failure.
  static AudioClip Decode(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error);

  // The clip of that name; empty when there is none.
  static AudioClip Find(const std::string& name);
  // Adds or replaces a clip by its name.
  static void Add(AudioClip clip);
  // All clips in name order.
  static std::vector<AudioClip> All();
  static size_t count();
  static void Clear();
};

// In content a clip is written as its name; an unknown name is an error naming it, and
// "" or null is no clip.
template <>
struct FieldIO<AudioClip> {
  static void Read(const Json& j, AudioClip& v, LoadContext& ctx);
  static Json Write(const AudioClip& v, const SaveContext&);
};

}  // namespace rh
