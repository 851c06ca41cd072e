/*
 * Turns the mask's sprite rectangle, or its box when it has no sprite, into four world corners,
 * taken in order around the rectangle.
 */
#include "platform/render/SpriteMask.h"

#include "platform/render/SpriteGeometry.h"
#include "platform/render/Sprites.h"
#include "platform/scene/FieldIO.h"

namespace rh {

RH_REGISTER_COMPONENT(SpriteMask, RH_FIELD(sprite), RH_FIELD(size), RH_FIELD(offset));

bool SpriteMask::WorldOutline(ConvexOutline& out) const {
  Vec2 lo, hi;
  if (sprite) {
    SpriteLocalRect(*sprite.data(), SpriteDrawMode::Simple, {}, lo, hi);
  } else {
    lo = offset - size * 0.5f;
    hi = offset + size * 0.5f;
  }
  out.n = 0;
  if (hi.x <= lo.x || hi.y <= lo.y || !transform()) return false;
  const Mat2D& m = transform()->worldMatrix();
  out.n = 4;
  out.p[0] = m.Apply(lo);
  out.p[1] = m.Apply({hi.x, lo.y});
  out.p[2] = m.Apply(hi);
  out.p[3] = m.Apply({lo.x, hi.y});
  out.Finish();
  // A zero scale on either axis flattens the outline to a line, which counts as no area.
  return std::fabs(m.Determinant()) > 1e-12f;
}

}  // namespace rh
