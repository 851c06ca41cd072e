/*
 * Checks the clipping of a textured quad against a convex mask, for the part inside and the part
 * outside. The quad and the outline are built by small helpers, cut by ClipInside and ClipOutside,
 * and judged mainly by area, which does not depend on the order of the corners or on how the
 * outside is divided.
 */
#include <gtest/gtest.h>

#include "platform/render/MaskClip.h"

using namespace rh;

namespace {

ClipPolygon Quad(Vec2 lo, Vec2 hi) {
  ClipPolygon p;
  p.n = 4;
  p.v[0] = {lo, {0, 0}};
  p.v[1] = {{hi.x, lo.y}, {1, 0}};
  p.v[2] = {hi, {1, 1}};
  p.v[3] = {{lo.x, hi.y}, {0, 1}};
  return p;
}

ConvexOutline Box(Vec2 lo, Vec2 hi, bool clockwise = false) {
  ConvexOutline o;
  o.n = 4;
  o.p = {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}};
  // Swapping two opposite corners reverses the winding and keeps the shape. Finish comes after it,
  // so that it works on the final order.
  if (clockwise) std::swap(o.p[1], o.p[3]);
  o.Finish();
  return o;
}

float Area(const ClipPolygon& p) { return std::fabs(SignedArea2(p)) * 0.5f; }

struct Case {
  const char* what;
  Vec2 maskLo, maskHi;
  float inside, outside;  // areas of a 4 × 4 quad from (0, 0)
};

TEST(MaskClipTest, InsideAndOutsideSplitTheQuadExactly) {
  // In each row the two areas add up to the quad's 16. For "corner" the overlap runs from (3, 3)
  // to (4, 4), which is 1 inside and 15 outside.
  const Case cases[] = {
      {"left half", {-1, -1}, {2, 5}, 8, 8},
      {"hole in the middle", {1, 1}, {3, 3}, 4, 12},
      {"covers everything", {-1, -1}, {5, 5}, 16, 0},
      {"misses", {10, 10}, {11, 11}, 0, 16},
      {"corner", {3, 3}, {9, 9}, 1, 15},
  };
  for (bool clockwise : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (clockwise ? " (clockwise mask)" : ""));
      const ClipPolygon q = Quad({0, 0}, {4, 4});
      const ConvexOutline m = Box(c.maskLo, c.maskHi, clockwise);
      ClipPolygon in;
      ClipInside(q, m, in);
      // When nothing is left the polygon has no corners, and its area is taken as 0 without
      // calling Area.
      EXPECT_NEAR(in.n ? Area(in) : 0, c.inside, 1e-4);
      ClipPolygon pieces[ConvexOutline::kMaxOutline];
      const int k = ClipOutside(q, m, pieces);
      float outside = 0;
      // The sum is right only if the pieces neither overlap nor leave gaps.
      for (int i = 0; i < k; ++i) outside += Area(pieces[i]);
      EXPECT_NEAR(outside, c.outside, 1e-4);
    }
}

TEST(MaskClipTest, TextureCoordinatesFollowTheCut) {
  ClipPolygon in;
  ClipInside(Quad({0, 0}, {4, 4}), Box({-1, -1}, {1, 5}), in);  // the left quarter
  ASSERT_GE(in.n, 4);
  for (int i = 0; i < in.n; ++i) {
    EXPECT_LE(in.v[size_t(i)].p.x, 1 + 1e-5);
    // The quad is 4 units wide and u runs from 0 to 1 over it, so the cut at x = 1 must have u =
    // 0.25.
    EXPECT_NEAR(in.v[size_t(i)].uv.x, in.v[size_t(i)].p.x / 4, 1e-5);
    EXPECT_NEAR(in.v[size_t(i)].uv.y, in.v[size_t(i)].p.y / 4, 1e-5);
  }
}

TEST(MaskClipTest, RotatedMaskClipsToADiamond) {
  ConvexOutline diamond;
  diamond.n = 4;
  diamond.p = {Vec2{2, 0}, Vec2{4, 2}, Vec2{2, 4}, Vec2{0, 2}};
  diamond.Finish();
  ClipPolygon in;
  ClipInside(Quad({0, 0}, {4, 4}), diamond, in);
  // Both diagonals are 4 long, so the area is 4 * 4 / 2 = 8; each corner left over is a triangle
  // of 2 * 2 / 2 = 2.
  EXPECT_NEAR(Area(in), 8, 1e-4);
  ClipPolygon pieces[ConvexOutline::kMaxOutline];
  const int k = ClipOutside(Quad({0, 0}, {4, 4}), diamond, pieces);
  EXPECT_EQ(k, 4);  // the four corners
  for (int i = 0; i < k; ++i) EXPECT_NEAR(Area(pieces[i]), 2, 1e-4);
}

}  // namespace
