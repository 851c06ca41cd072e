#pragma once
// Text in the world: UTF-8, several lines, `fontSize` is the font's em size in world units,
// tinted by `color` (alpha included), optional outline, aligned about the object's origin.
// The glyphs are drawn into a texture once and again only when the text or style changes.
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/TextRaster.h"
#include "platform/render/Texture.h"

namespace rh {

class TextMesh final : public Renderer {
 public:
  RH_COMPONENT_TYPE(TextMesh)

  std::string text;
  std::string font = "default";
  float fontSize = 0.5f;
  Color color = Color::White();
  TextAlignment alignment = TextAlignment::Center;
  TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
  float outlineWidth = 0;             // world units
  Color outlineColor = Color::Black();
  float pixelsPerUnit = 128;          // sharpness of the glyph texture

  // Size of the text block in local units (after the glyphs are made).
  Vec2 textSize() const;
  Bounds bounds() const override;
  void Draw(DrawList& draw) const override;
  void PrepareFrame() override;

  // Makes the glyph texture now if the text or style changed. False (and a message on
  // standard error, once per problem) if the text could not be drawn.
  bool UpdateGlyphs();

 private:
  void LocalRect(Vec2& lo, Vec2& hi) const;
  Texture fill_, outline_;
  std::string madeText_, madeFont_;
  int madePixels_ = -1, madeOutline_ = -1;
  TextAlignment madeAlign_ = TextAlignment::Center;
  std::string lastError_;
};

}  // namespace rh
