#pragma once
// A label on the canvas: UTF-8 text with '\n' line breaks, wrapped to the rectangle's width
// unless told to overflow, aligned in the rectangle, with an optional outline and drop
// shadow. `margins` keep sides of the rectangle free (a picture drawn there, as the lock on
// a plate). `fontSize` is the em size in canvas units; glyphs are made at the screen's pixel
// size and again only when the text, style, wrap width or screen scale changes.
#include <string>
#include <vector>

#include "platform/render/TextRaster.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace rh {

enum class HorizontalWrapMode { Wrap, Overflow };

template <>
struct EnumNames<HorizontalWrapMode> {
  static const std::vector<std::pair<const char*, HorizontalWrapMode>>& Get() {
    static const std::vector<std::pair<const char*, HorizontalWrapMode>> names = {
        {"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}};
    return names;
  }
};

class Text final : public Graphic {
 public:
  RH_COMPONENT_TYPE(Text)

  std::string text;
  std::string font = "default";
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  float outlineWidth = 0;                  // canvas units; 0: none
  Color outlineColor = Color::Black();
  Vec2 shadowDistance{0, 0};               // canvas units, y up; zero: none
  Color shadowColor{0, 0, 0, 0.5f};
  RectOffset margins;                      // canvas units kept free inside the rectangle

  // Size of the drawn text in canvas units (after Prepare).
  Vec2 textSize() const;
  // Where the drawn text lies in local units: its size placed in the rectangle, inside the
  // margins, by the alignment (after Prepare).
  Rect inkRect() const;
  // The text as laid out, with the line breaks wrapping added.
  const std::string& laidOutText() const { return madeText_; }

  void Prepare(float pixelsPerUnit) override;
  void Draw(UiDraw& ui) const override;

 private:
  Texture fill_, outline_;
  std::string madeFrom_, madeText_, madeFont_, lastError_;
  int madePixels_ = -1, madeOutline_ = -1, madeWrap_ = -2;
  TextAnchor madeAlign_ = TextAnchor::MiddleCenter;
  float madePpu_ = 1;
};

}  // namespace rh
