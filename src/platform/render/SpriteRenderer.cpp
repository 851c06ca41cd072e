/*
 * Draws a sprite as tinted quads through its object's world matrix and reports the matching
 * bounds. Flips mirror the corner positions about the local origin while the texture coordinates
 * stay as they are, which turns the picture over and leaves the pivot in place.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Sprites.h"
#include "platform/scene/FieldIO.h"

namespace rh {

namespace {
[[maybe_unused]] const bool registered = [] {
  using RH_CURRENT_TYPE = SpriteRenderer;
  std::vector<FieldInfo> fields = Renderer::BaseFields();
  for (FieldInfo& f : std::vector<FieldInfo>{RH_FIELD(sprite), RH_FIELD(color), RH_FIELD(flipX), RH_FIELD(flipY),
                                             RH_FIELD(drawMode), RH_FIELD(size)})
    fields.push_back(std::move(f));
  return ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", std::move(fields));
}();

Vec2 Flip(Vec2 p, bool fx, bool fy) { return {fx ? -p.x : p.x, fy ? -p.y : p.y}; }
}  // namespace

void SpriteRenderer::LocalRect(Vec2& lo, Vec2& hi) const {
  lo = hi = {};
  if (!sprite) return;
  SpriteLocalRect(*sprite.data(), drawMode, size, lo, hi);
  const Vec2 a = Flip(lo, flipX, flipY), b = Flip(hi, flipX, flipY);
  // A flip swaps which corner is lower: x from -0.25 to 0.75 becomes 0.25 and -0.75, and sorting
  // restores lo <= hi as -0.75..0.25.
  lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
  hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
}

Bounds SpriteRenderer::bounds() const {
  const Transform* t = transform();
  const Vec3 pos = t ? t->position() : Vec3{};
  if (!sprite) return {pos, {}};
  Vec2 lo, hi;
  LocalRect(lo, hi);
  return Bounds::OfLocalRect(t->worldMatrix(), lo, hi, pos.z);
}

void SpriteRenderer::Draw(DrawList& draw) const {
  if (!sprite || color.a <= 0) return;
  const SpriteData& s = *sprite.data();
  // quads_ is scratch storage reused between draws even though Draw is const, so one renderer must
  // not be drawn by two threads at once.
  BuildSpriteQuads(s, drawMode, size, quads_);
  const Mat2D toPixels = draw.matrix() * transform()->worldMatrix();
  const Mat2D saved = draw.matrix();
  draw.SetMatrix(toPixels);
  const TextureData* tex = s.textureData.get();
  for (const SpriteQuad& q : quads_) {
    const Vec2 corners[4] = {Flip(q.lo, flipX, flipY), Flip({q.hi.x, q.lo.y}, flipX, flipY),
                             Flip(q.hi, flipX, flipY), Flip({q.lo.x, q.hi.y}, flipX, flipY)};
    const Vec2 uvs[4] = {q.uvLo, {q.uvHi.x, q.uvLo.y}, q.uvHi, {q.uvLo.x, q.uvHi.y}};
    draw.Quad(tex, corners, uvs, color);
  }
  draw.SetMatrix(saved);
}

}  // namespace rh
