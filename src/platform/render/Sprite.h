#pragma once
// A picture: a rectangle of a texture with a pivot and a pixels-per-unit scale.
// Sprites are referred to by name ("atlas/name"); a Sprite value is a cheap shared handle.
// The registry of named sprites is in Sprites.h.
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace rh {

// Nine-slice borders in pixels of the sprite: these bands keep their size when stretched.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  bool operator==(const SpriteBorder&) const = default;
};

struct SpriteData {
  std::string name;            // "atlas/name"
  std::string texture;         // texture key in the texture cache
  Rect rect;                   // pixels inside the texture (origin top-left)
  Vec2 pivot{0.5f, 0.5f};      // 0..1, origin bottom-left
  float pixelsPerUnit = 128;
  SpriteBorder border;
  Texture textureData;         // the pixels (shared with the other sprites of the page)
  Vec2 sizeInUnits() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(std::shared_ptr<const SpriteData> d) : data_(std::move(d)) {}
  explicit operator bool() const { return data_ != nullptr; }
  const SpriteData* data() const { return data_.get(); }
  const std::string& name() const {
    static const std::string none;
    return data_ ? data_->name : none;
  }
  Vec2 size() const { return data_ ? data_->sizeInUnits() : Vec2{}; }
  bool operator==(const Sprite& o) const { return data_ == o.data_; }

 private:
  std::shared_ptr<const SpriteData> data_;
};

}  // namespace rh
