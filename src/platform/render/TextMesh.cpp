/*
 * Shows a block of text as one textured quad, or two with an outline. PrepareFrame calls
 * UpdateGlyphs, which rasterizes into fill_ and outline_ when the inputs differ from those of the
 * last attempt. The measuring and drawing methods are const and only read these textures, so until
 * glyphs exist the size is zero and Draw returns early.
 */
#include "platform/render/TextMesh.h"

#include <cstdio>

#include "platform/scene/FieldIO.h"

namespace rh {

namespace {
[[maybe_unused]] const bool registered = [] {
  using RH_CURRENT_TYPE = TextMesh;
  std::vector<FieldInfo> fields = Renderer::BaseFields();
  for (FieldInfo& f : std::vector<FieldInfo>{RH_FIELD(text), RH_FIELD(font), RH_FIELD(fontSize), RH_FIELD(color),
                                             RH_FIELD(alignment), RH_FIELD(verticalAlignment), RH_FIELD(outlineWidth),
                                             RH_FIELD(outlineColor), RH_FIELD(pixelsPerUnit)})
    fields.push_back(std::move(f));
  return ComponentRegistry::Register<TextMesh>("TextMesh", std::move(fields));
}();
}  // namespace

// Sizes are compared in whole pixels after rounding: fontSize 0.5 at 128 pixels per unit gives 64.
// Colours and vertical alignment are left out of the comparison because they take effect in Draw,
// without new glyphs.
bool TextMesh::UpdateGlyphs() {
  const float ppu = std::max(1.0f, pixelsPerUnit);
  const int px = std::max(2, RoundToInt(fontSize * ppu));
  // A positive outline never rounds away: 0.002 units at 128 is 0.256 pixels, which is raised to
  // 1.
  const int outlinePx = outlineWidth > 0 ? std::max(1, RoundToInt(outlineWidth * ppu)) : 0;
  // A failed attempt counts as made too, so unchanged inputs return false from lastError_ without
  // rasterizing again.
  if (text == madeText_ && font == madeFont_ && px == madePixels_ && outlinePx == madeOutline_ &&
      alignment == madeAlign_)
    return lastError_.empty();
  madeText_ = text;
  madeFont_ = font;
  madePixels_ = px;
  madeOutline_ = outlinePx;
  madeAlign_ = alignment;
  Image fill, outline;
  std::string error;
  TextStyle style{font, px, outlinePx, alignment};
  if (!RasterizeText(text, style, fill, outline, error)) {
    fill_.reset();
    outline_.reset();
    if (error != lastError_) std::fprintf(stderr, "TextMesh '%s': %s\n", gameObject() ? gameObject()->name().c_str() : "", error.c_str());
    lastError_ = error;
    return false;
  }
  lastError_.clear();
  // Empty text succeeds with empty images; the null texture then means there is nothing to draw.
  fill_ = fill.empty() ? nullptr : MakeTexture("text", std::move(fill));
  outline_ = outline.empty() ? nullptr : MakeTexture("text-outline", std::move(outline));
  return true;
}

void TextMesh::PrepareFrame() { UpdateGlyphs(); }

Vec2 TextMesh::textSize() const {
  if (!fill_) return {};
  const float ppu = std::max(1.0f, pixelsPerUnit);
  return {float(fill_->width()) / ppu, float(fill_->height()) / ppu};
}

void TextMesh::LocalRect(Vec2& lo, Vec2& hi) const {
  const Vec2 s = textSize();
  // Fractions of the block that lie left of and below the origin. A block 2 units wide spans -1 to
  // 1 when centred and -2 to 0 when right-aligned.
  const float fx = alignment == TextAlignment::Left ? 0.0f : alignment == TextAlignment::Right ? 1.0f : 0.5f;
  const float fy = verticalAlignment == TextVerticalAlignment::Bottom ? 0.0f
                   : verticalAlignment == TextVerticalAlignment::Top  ? 1.0f
                                                                      : 0.5f;
  lo = {-fx * s.x, -fy * s.y};
  hi = lo + s;
}

Bounds TextMesh::bounds() const {
  const Transform* t = transform();
  const Vec3 pos = t ? t->position() : Vec3{};
  if (!fill_ || !t) return {pos, {}};
  Vec2 lo, hi;
  LocalRect(lo, hi);
  return Bounds::OfLocalRect(t->worldMatrix(), lo, hi, pos.z);
}

void TextMesh::Draw(DrawList& draw) const {
  if (!fill_ || color.a <= 0) return;
  Vec2 lo, hi;
  LocalRect(lo, hi);
  const Mat2D saved = draw.matrix();
  draw.SetMatrix(saved * transform()->worldMatrix());
  const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  // Corners start at the bottom left, while image row 0 is the top, so v is 1 at the bottom.
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  // The outline goes first so that the glyphs cover it, and its alpha is scaled by the text's, so
  // both fade together.
  if (outline_) draw.Quad(outline_.get(), corners, uvs, {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a});
  draw.Quad(fill_.get(), corners, uvs, color);
  draw.SetMatrix(saved);
}

}  // namespace rh
