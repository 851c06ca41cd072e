/*
 * Darkens the output except for a soft-edged circle, built as a ring mesh in output pixels.
 * DrawOverlay projects the window's centre with the camera matrix, gets the radius from
 * WindowRadiusPixels, and then draws nothing, one full rectangle or the mesh, depending on how
 * that radius compares with the screen.
 */
#include "platform/render/IrisMask.h"

#include "platform/scene/FieldIO.h"

namespace rh {

RH_REGISTER_COMPONENT(IrisMask, RH_FIELD(center), RH_FIELD(target), RH_FIELD(side), RH_FIELD(referenceHeight),
                      RH_FIELD(color));

Vec3 IrisMask::windowCenter() const {
  if (Transform* t = target.get()) return t->position();
  return center;
}

float IrisMask::WindowRadiusPixels(int outputHeight, float pixelsPerWorldUnit) const {
  // With side 540, referenceHeight 1080 and an output 720 high, the scale is 2/3 and the radius
  // 180 pixels.
  const float scale = referenceHeight > 0 ? float(outputHeight) / referenceHeight : pixelsPerWorldUnit;
  return std::max(0.0f, side) * 0.5f * scale;
}

void IrisMask::DrawOverlay(DrawList& draw, const Mat2D& worldToPixels, int width, int height) const {
  if (color.a <= 0) return;
  // The root of the determinant's size is the matrix's scale in pixels per unit; the absolute
  // value allows for a matrix that flips y.
  const float ppu = std::sqrt(std::fabs(worldToPixels.Determinant()));
  const Vec2 c = worldToPixels.Apply(windowCenter().xy());
  const float r = WindowRadiusPixels(height, ppu);
  float far = 0;
  for (Vec2 corner : {Vec2{0, 0}, Vec2{float(width), 0}, Vec2{0, float(height)}, Vec2{float(width), float(height)}})
    far = std::max(far, Vec2::Distance(c, corner));
  if (r > far + 1) return;  // the window holds the whole screen

  const Mat2D saved = draw.matrix();
  draw.SetMatrix(Mat2D{});
  // Under half a pixel the window is invisible, so a plain rectangle replaces the mesh.
  if (r < 0.5f) {
    const Vec2 corners[4] = {{0, 0}, {float(width), 0}, {float(width), float(height)}, {0, float(height)}};
    const Vec2 uvs[4] = {};
    draw.Quad(nullptr, corners, uvs, color);
    draw.SetMatrix(saved);
    return;
  }
  // Three rings of vertices: the window's edge (clear), one pixel out (dark, a soft edge),
  // and a polygon beyond the screen's far corner.
  const int n = std::clamp(int(r * 0.5f), 32, 160);
  // A polygon's edges run closer to the centre than its corners, by the factor cos(pi / n).
  // Dividing by it keeps even the edge midpoints 4 pixels past the farthest screen corner.
  const float outer = (far + 4) / std::cos(kPi / float(n));
  const float radii[3] = {r, r + 1.0f, std::max(outer, r + 2.0f)};
  vertices_.resize(size_t(3 * n));
  for (int ring = 0; ring < 3; ++ring)
    for (int i = 0; i < n; ++i) {
      const float a = 2 * kPi * float(i) / float(n);
      Vertex& v = vertices_[size_t(ring * n + i)];
      v.x = c.x + std::cos(a) * radii[ring];
      v.y = c.y + std::sin(a) * radii[ring];
      SetVertexColor(v, ring == 0 ? Color{color.r, color.g, color.b, 0} : color);
    }
  indices_.clear();
  for (int ring = 0; ring < 2; ++ring)
    for (int i = 0; i < n; ++i) {
      // Each step joins two neighbouring rings with two triangles; the modulo ties the last
      // segment back to the first.
      const int a = ring * n + i, b = ring * n + (i + 1) % n;
      const int a2 = a + n, b2 = b + n;
      indices_.insert(indices_.end(), {a, b, b2, a, b2, a2});
    }
  draw.Triangles(nullptr, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
  draw.SetMatrix(saved);
}

}  // namespace rh
