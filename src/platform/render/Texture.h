#pragma once
// Textures as the engine keeps them: pixels in memory plus a small serial number that back
// ends use to find their own copy (an SDL texture) in O(1). Serials are reused after a
// texture is gone, so text that changes every frame does not grow the tables.
//
// An atlas page is kept as its PNG bytes and decoded into its final buffer when something
// first needs the pixels: a back end that draws it, or Prefetch() when a scene that names one
// of its sprites is built (then on the background workers, so a scene's pages decode side
// by side while the frame goes on). A back end that has its own copy (a GPU texture) drops
// the decoded pixels again with ReleasePixels(); they are decoded anew if needed later.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Image.h"

namespace rh {

class TexelRuns;

class TextureData : public std::enable_shared_from_this<TextureData> {
 public:
  TextureData(std::string key, Image image);
  // A picture of width × height pixels, decoded from `png` on first use.
  TextureData(std::string key, int width, int height, std::shared_ptr<const std::vector<uint8_t>> png);
  ~TextureData();
  TextureData(const TextureData&) = delete;
  TextureData& operator=(const TextureData&) = delete;

  const std::string& key() const { return key_; }
  // The pixels; decoded now (or the decode under way waited for) when they are not in memory.
  // Empty when the picture does not decode.
  const Image& image() const;
  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t serial() const { return serial_; }
  // Clear, opaque and mixed runs of the pixels (the software rasteriser's shortcuts), made
  // on first use; safe to call from several threads.
  const TexelRuns& texelRuns() const;

  // Pictures kept encoded can drop their pixels and decode them again.
  bool reloadable() const { return png_ != nullptr; }
  bool pixelsInMemory() const;
  // Starts decoding on a background worker when prefetching is on and the pixels are not in
  // memory (see Textures::SetPrefetching).
  void Prefetch() const;
  // Drops the decoded pixels of a reloadable picture (a back end has its own copy).
  void ReleasePixels() const;
  // Named or drawn in the current scene (since the last scene switch): Prefetch and the
  // back ends mark it; a back end lets go of its copy of a page the current scene has not used.
  void MarkUsed() const;
  bool usedInCurrentScene() const;

 private:
  enum class State : uint8_t { Encoded, Queued, Decoding, Decoded };
  void DecodeLocked(std::unique_lock<std::mutex>& lock) const;

  std::string key_;
  int width_ = 0;
  int height_ = 0;
  uint32_t serial_;
  std::shared_ptr<const std::vector<uint8_t>> png_;
  mutable std::mutex mutex_;
  mutable std::condition_variable decoded_;
  mutable State state_ = State::Decoded;
  mutable Image image_;
  mutable std::atomic<uint32_t> usedEpoch_{0};
  mutable std::once_flag runsOnce_;
  mutable std::unique_ptr<const TexelRuns> runs_;
};

using Texture = std::shared_ptr<const TextureData>;

// Makes a texture that nobody else can look up (text, run-time pictures).
Texture MakeTexture(std::string key, Image image);

// Named textures shared by the sprites of the atlases.
class Textures {
 public:
  static Texture Find(const std::string& key);
  static Texture Add(const std::string& key, Image image);  // replaces one of the same key
  static void Register(const Texture& texture);             // by its key
  static void Remove(const std::string& key);
  static void Clear();
  // A 1×1 white texture for flat-coloured shapes.
  static const Texture& White();
  // Whether pages start decoding in the background when a scene names them (on when there
  // is a back end that draws; off by default, so a run that never draws decodes nothing).
  static void SetPrefetching(bool on);
  static bool prefetching();
  // Counts scene switches (see TextureData::MarkUsed); the engine moves it on.
  static uint32_t sceneEpoch();
  static void NoteSceneSwitch();
};

}  // namespace rh
