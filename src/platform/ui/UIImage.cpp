/*
 * Turns a sprite and a rectangle into textured convex polygons. BuildGeometry chooses by image
 * type: one quad for a plain image, up to nine for a sliced one, and a cut quad or a fan of wedges
 * for a filled one. Positions and texture coordinates are always cut in the same proportion. Draw
 * rebuilds the polygons on each call and sends them to UiDraw with the tint, so a changed field
 * needs no invalidation; geometry_ just keeps its storage between calls.
 */
#include "platform/ui/UIImage.h"

#include <cmath>

#include "platform/render/Sprites.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/RectTransform.h"

namespace rh {

namespace {

[[maybe_unused]] const bool registered = [] {
  using RH_CURRENT_TYPE = UIImage;
  std::vector<FieldInfo> fields = Graphic::BaseFields();
  // "type" names the component in content, so the image's type is "imageType" there.
  fields.push_back(MakeField("imageType", &UIImage::type, "imageType"));
  for (FieldInfo& f : std::vector<FieldInfo>{RH_FIELD(sprite), RH_FIELD(fillMethod), RH_FIELD(fillAmount),
                                             RH_FIELD(fillOrigin), RH_FIELD(fillClockwise), RH_FIELD(preserveAspect)})
    fields.push_back(std::move(f));
  return ComponentRegistry::Register<UIImage>(UIImage::kTypeName, std::move(fields));
}();

// Texture coordinates of the sprite's bottom-left and top-right corners.
struct UvBox {
  // v runs downward while local y runs upward, so the bottom-left corner has v = 1.
  Vec2 lo{0, 1}, hi{1, 0};
};

UvBox SpriteUv(const SpriteData* s) {
  UvBox b;
  if (!s || !s->textureData) return b;
  // Sprite rectangles are in texture pixels from the top. A 64 x 64 sprite at (32, 0) in a 128 x
  // 128 texture gives lo (0.25, 0.5) and hi (0.75, 0).
  const float tw = float(s->textureData->width()), th = float(s->textureData->height());
  b.lo = {s->rect.x / tw, (s->rect.y + s->rect.height) / th};
  b.hi = {(s->rect.x + s->rect.width) / tw, s->rect.y / th};
  return b;
}

// Shrinks `r` to the sprite's proportions, keeping it where the pivot says.
Rect FitAspect(Rect r, Vec2 spriteSize, Vec2 pivot) {
  // An empty sprite or rectangle has no usable ratio and would lead to a division by zero.
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float spriteRatio = spriteSize.x / spriteSize.y;
  // The side with room to spare shrinks. A 200 x 100 sprite in a 100 x 100 rectangle has ratio 2
  // against 1, so the height becomes 50 and a pivot of 0.5 moves y up by 25.
  if (spriteRatio > r.width / r.height) {
    const float old = r.height;
    r.height = r.width / spriteRatio;
    r.y += (old - r.height) * pivot.y;
  } else {
    const float old = r.width;
    r.width = r.height * spriteRatio;
    r.x += (old - r.width) * pivot.x;
  }
  return r;
}

void Sliced(const SpriteData& s, Rect r, UvBox uv, std::vector<UiPolygon>& out) {
  float l = s.border.left, rt = s.border.right, b = s.border.bottom, t = s.border.top;
  // Borders that do not fit are scaled down together: 30 + 30 in a width of 40 become 20 + 20, and
  // the middle column vanishes.
  if (l + rt > r.width && l + rt > 0) {
    const float k = r.width / (l + rt);
    l *= k;
    rt *= k;
  }
  if (b + t > r.height && b + t > 0) {
    const float k = r.height / (b + t);
    b *= k;
    t *= k;
  }
  // Without a texture the texture coordinates span 0 to 1 over the sprite itself, so its own size
  // is the divisor.
  const float tw = s.textureData ? float(s.textureData->width()) : s.rect.width;
  const float th = s.textureData ? float(s.textureData->height()) : s.rect.height;
  const float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
  const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
  // The borders used here are the unscaled ones, so a squeezed border still shows all of its
  // picture.
  const float us[4] = {uv.lo.x, uv.lo.x + s.border.left / tw, uv.hi.x - s.border.right / tw, uv.hi.x};
  const float vs[4] = {uv.lo.y, uv.lo.y - s.border.bottom / th, uv.hi.y + s.border.top / th, uv.hi.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        out.push_back(MakeQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}));
}

// The point of the square [-1, 1]² in the direction `degrees` from its centre.
Vec2 OnSquare(float degrees) {
  const float a = degrees * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  // Dividing by the larger component pushes the point out to the square's edge: 45 degrees gives
  // (1, 1), 0 degrees gives (1, 0). The divisor is at least about 0.7, so it cannot be zero.
  const float m = std::max(std::fabs(c), std::fabs(s));
  return {c / m, s / m};
}

void Radial(Rect r, UvBox uv, float amount, int origin, bool clockwise, std::vector<UiPolygon>& out) {
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = kStart[std::clamp(origin, 0, 3)];
  // Angles grow counterclockwise with y up, so going clockwise means counting down.
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = amount * 360.0f;
  const Vec2 c = r.center(), half{r.width * 0.5f, r.height * 0.5f};
  const Vec2 uc = (uv.lo + uv.hi) * 0.5f, uh = (uv.hi - uv.lo) * 0.5f;
  // `n` lies in the square [-1, 1]² and scales the half sizes of both the rectangle and the
  // texture box, which keeps the picture in place as the wedge grows.
  auto add = [&](UiPolygon& p, Vec2 n) { p.Add({c.x + n.x * half.x, c.y + n.y * half.y}, {uc.x + n.x * uh.x, uc.y + n.y * uh.y}); };
  // Pieces of at most 90 degrees: each is a wedge cut by the square, hence convex.
  for (float done = 0; done < sweep - 1e-4f;) {
    const float step = std::min(90.0f, sweep - done);
    const float a0 = start + dir * done, a1 = a0 + dir * step;
    UiPolygon p;
    add(p, {0, 0});
    add(p, OnSquare(a0));
    const float lo = std::min(a0, a1), hi = std::max(a0, a1);
    // Finds the first diagonal above `lo`; the wedge needs a point there or it would cut off the
    // square's corner. From -90 to 0, ceil(-1.5) is -1 and the corner is at -45, giving centre,
    // (0, -1), (1, -1), (1, 0). The small term skips a corner lying exactly on `lo`.
    const float corner = 45.0f + 90.0f * std::ceil((lo - 45.0f) / 90.0f + 1e-4f);
    if (corner < hi - 1e-4f) add(p, OnSquare(corner));
    add(p, OnSquare(a1));
    out.push_back(p);
    done += step;
  }
}

}  // namespace

Vec2 UIImage::nativeSize() const {
  const SpriteData* s = sprite.data();
  return s ? Vec2{s->rect.width, s->rect.height} : Vec2{};
}

void UIImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
  rt->SetSizeDelta(nativeSize());
}

void UIImage::BuildGeometry(std::vector<UiPolygon>& out) const {
  out.clear();
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  const SpriteData* s = sprite.data();
  const UvBox uv = SpriteUv(s);
  // Sliced images ignore preserveAspect, as their borders already absorb the stretching.
  if (preserveAspect && s && type != ImageType::Sliced) r = FitAspect(r, nativeSize(), rt->pivot());

  if (type == ImageType::Sliced && s && s->border.any()) {
    Sliced(*s, r, uv, out);
    return;
  }
  // A sliced image without a sprite or borders also ends up here as a single stretched quad.
  if (type != ImageType::Filled) {
    out.push_back(MakeQuad(r.min(), r.max(), uv.lo, uv.hi));
    return;
  }
  const float a = Clamp01(fillAmount);
  if (a <= 0) return;
  Vec2 lo = r.min(), hi = r.max(), ulo = uv.lo, uhi = uv.hi;
  // Keeps the share `a` along one axis, from the far end when the origin is 1.
  auto cut = [&](float Vec2::*axis, float size) {
    const float uvSize = uv.hi.*axis - uv.lo.*axis;
    if (fillOrigin == 1) {
      lo.*axis = hi.*axis - a * size;
      ulo.*axis = uhi.*axis - a * uvSize;
    } else {
      hi.*axis = lo.*axis + a * size;
      uhi.*axis = ulo.*axis + a * uvSize;
    }
    out.push_back(MakeQuad(lo, hi, ulo, uhi));
  };
  switch (fillMethod) {
    case FillMethod::Horizontal:
      cut(&Vec2::x, r.width);
      break;
    case FillMethod::Vertical:
      cut(&Vec2::y, r.height);
      break;
    case FillMethod::Radial360:
      Radial(r, uv, a, fillOrigin, fillClockwise, out);
      break;
  }
}

void UIImage::Draw(UiDraw& ui) const {
  BuildGeometry(geometry_);
  const SpriteData* s = sprite.data();
  const TextureData* tex = s && s->textureData ? s->textureData.get() : nullptr;
  const Color c = drawColor();
  for (const UiPolygon& p : geometry_) ui.Polygon(tex, p, c);
}

}  // namespace rh
