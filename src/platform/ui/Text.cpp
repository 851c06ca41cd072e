/*
 * Rasterizes a label into a fill texture and an optional outline texture, then draws them as
 * quads. Prepare must run before the size, ink rectangle or drawing mean anything, and it rebuilds
 * only when an input that shapes the pixels has changed. Colours, shadow and placement are read
 * when drawing, so changing those alone makes no new texture.
 */
#include "platform/ui/Text.h"

#include <cstdio>

#include "platform/scene/FieldIO.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWrap.h"

namespace rh {

namespace {

// Written by hand so that loading can check the name: a value that is not a string or not a known
// font is reported and leaves the current font in place.
FieldInfo FontField() {
  FieldInfo f;
  f.name = f.typeName = "font";
  f.load = [](Component* c, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) {
      ctx.Error("expected a font name");
      return;
    }
    const std::string name = j.get<std::string>();
    if (Fonts::PathOf(name).empty()) {
      ctx.Error("unknown font '" + name + "'");
      return;
    }
    static_cast<Text*>(c)->font = name;
  };
  f.save = [](const Component* c, const SaveContext&) { return Json(static_cast<const Text*>(c)->font); };
  return f;
}

[[maybe_unused]] const bool registered = [] {
  using RH_CURRENT_TYPE = Text;
  std::vector<FieldInfo> fields = Graphic::BaseFields();
  fields.push_back(FontField());
  for (FieldInfo& f : std::vector<FieldInfo>{RH_FIELD(text), RH_FIELD(fontSize), RH_FIELD(alignment),
                                             RH_FIELD(horizontalOverflow), RH_FIELD(outlineWidth),
                                             RH_FIELD(outlineColor), RH_FIELD(shadowDistance), RH_FIELD(shadowColor),
                                             RH_FIELD(margins)})
    fields.push_back(std::move(f));
  return ComponentRegistry::Register<Text>(Text::kTypeName, std::move(fields));
}();

// The part of the rectangle the text is laid out in.
Rect Inside(const Rect& r, const RectOffset& m) {
  // Margins larger than the rectangle give a size of zero, never a negative one.
  return {r.x + m.left, r.y + m.bottom, std::max(0.0f, r.width - m.left - m.right),
          std::max(0.0f, r.height - m.top - m.bottom)};
}

TextAlignment LineAlignment(TextAnchor a) {
  // The exact comparisons hold because AnchorColumn yields just 0, 0.5 or 1, all exact in a float.
  const float c = AnchorColumn(a);
  return c == 0 ? TextAlignment::Left : c == 1 ? TextAlignment::Right : TextAlignment::Center;
}

}  // namespace

void Text::Prepare(float ppu) {
  ppu = std::max(ppu, 1e-3f);
  const int px = std::max(2, RoundToInt(fontSize * ppu));
  // A thin outline still gets one pixel: 0.3 units at scale 1 would round to 0, which means none.
  const int outlinePx = outlineWidth > 0 ? std::max(1, RoundToInt(outlineWidth * ppu)) : 0;
  const RectTransform* rt = rectTransform();
  const int wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt
                       ? std::max(1, int(Inside(rt->rect(), margins).width * ppu))
                       : -1;
  // The scale itself is not compared: size 40 at 1.0 or 1.01 is 40 pixels both times, so the
  // textures stay, and so does the madePpu_ they were made with.
  if (text == madeFrom_ && font == madeFont_ && px == madePixels_ && outlinePx == madeOutline_ && wrap == madeWrap_ &&
      alignment == madeAlign_)
    return;
  // Stored before rasterizing, so a failed text is not tried again every frame until an input
  // changes.
  madeFrom_ = text;
  madeFont_ = font;
  madePixels_ = px;
  madeOutline_ = outlinePx;
  madeWrap_ = wrap;
  madeAlign_ = alignment;
  madePpu_ = ppu;
  const TextStyle style{font, px, outlinePx, LineAlignment(alignment)};
  madeText_ = wrap > 0 ? WrapText(text, style, wrap) : text;
  Image fill, outline;
  std::string error;
  if (!RasterizeText(madeText_, style, fill, outline, error)) {
    fill_.reset();
    outline_.reset();
    // Prints an error once while it repeats. A success clears lastError_, so a later failure is
    // printed again.
    if (error != lastError_)
      std::fprintf(stderr, "Text '%s': %s\n", gameObject() ? gameObject()->name().c_str() : "", error.c_str());
    lastError_ = error;
    return;
  }
  lastError_.clear();
  fill_ = fill.empty() ? nullptr : MakeTexture("ui-text", std::move(fill));
  outline_ = outline.empty() ? nullptr : MakeTexture("ui-text-outline", std::move(outline));
}

Vec2 Text::textSize() const {
  if (!fill_) return {};
  // Uses the scale of the build, not the current one: 300 pixels made at 1.5 are 200 units.
  return {float(fill_->width()) / madePpu_, float(fill_->height()) / madePpu_};
}

Rect Text::inkRect() const {
  const RectTransform* rt = rectTransform();
  if (!fill_ || !rt) return {};
  const Rect r = Inside(rt->rect(), margins);
  const Vec2 s = textSize();
  // Rows count from the top but the rectangle from the bottom, hence the flip. Centred text 160
  // wide in 100 starts at -30 and sticks out equally on both sides.
  const float fx = AnchorColumn(alignment), fy = 1.0f - AnchorRow(alignment);  // 0..1 from bottom-left
  return {r.x + (r.width - s.x) * fx, r.y + (r.height - s.y) * fy, s.x, s.y};
}

void Text::Draw(UiDraw& ui) const {
  if (!fill_ || !rectTransform()) return;
  const Rect ink = inkRect();
  const Vec2 lo = ink.min(), hi = ink.max();
  // v is flipped, as the low corner is the bottom of the quad and takes v 1.
  const Vec2 uvLo{0, 1}, uvHi{1, 0};
  const Color c = drawColor();
  if ((shadowDistance.x != 0 || shadowDistance.y != 0) && shadowColor.a > 0) {
    // The label's alpha scales the shadow's, so both fade together: 0.5 at label alpha 0.4 gives
    // 0.2.
    const Color sc{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a};
    const TextureData* shape = outline_ ? outline_.get() : fill_.get();
    ui.Quad(shape, lo + shadowDistance, hi + shadowDistance, uvLo, uvHi, sc);
  }
  if (outline_)
    ui.Quad(outline_.get(), lo, hi, uvLo, uvHi, {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a});
  // Drawn last so the fill lies over the outline and shadow. All share the rectangle sized from
  // fill_.
  ui.Quad(fill_.get(), lo, hi, uvLo, uvHi, c);
}

}  // namespace rh
