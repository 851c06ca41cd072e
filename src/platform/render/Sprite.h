#pragma once
// A picture: a rectangle of a texture with a pivot and a pixels-per-unit scale.
// Sprites are referred to by name ("atlas/name"); a Sprite value is a cheap shared handle.
#include <memory>
#include <string>

#include "platform/math/Math.h"

namespace rh {

struct SpriteData {
  std::string name;            // "atlas/name"
  std::string texture;         // texture key in the texture cache
  Rect rect;                   // pixels inside the texture (origin top-left)
  Vec2 pivot{0.5f, 0.5f};      // 0..1, origin bottom-left
  float pixelsPerUnit = 128;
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
