#pragma once
// Textures as the engine keeps them: pixels in memory plus a small serial number that back
// ends use to find their own copy (an SDL texture) in O(1). Serials are reused after a
// texture is gone, so text that changes every frame does not grow the tables.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/render/Image.h"

namespace rh {

class TexelRuns;

class TextureData : public std::enable_shared_from_this<TextureData> {
 public:
  TextureData(std::string key, Image image);
  ~TextureData();
  TextureData(const TextureData&) = delete;
  TextureData& operator=(const TextureData&) = delete;

  const std::string& key() const { return key_; }
  const Image& image() const { return image_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  uint32_t serial() const { return serial_; }
  // Clear, opaque and mixed runs of the pixels (the software rasteriser's shortcuts), made
  // on first use; safe to call from several threads.
  const TexelRuns& texelRuns() const;

 private:
  std::string key_;
  Image image_;
  uint32_t serial_;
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
};

}  // namespace rh
