#pragma once
// Draws a sprite at its object's transform: colour and alpha tint, flips about the object's
// origin, Simple / Sliced / Tiled draw modes (`size` is the area of the last two and can be
// changed at run time: chains, threads, spike strips, rails).
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteGeometry.h"

namespace rh {

class SpriteRenderer final : public Renderer {
 public:
  RH_COMPONENT_TYPE(SpriteRenderer)

  Sprite sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{0, 0};  // Sliced / Tiled area in local units; zero: the sprite's size

  Bounds bounds() const override;
  void Draw(DrawList& draw) const override;

  // The drawn rectangle in local units (flips applied).
  void LocalRect(Vec2& lo, Vec2& hi) const;

 private:
  mutable std::vector<SpriteQuad> quads_;
};

}  // namespace rh
