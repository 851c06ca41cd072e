/*
 * Checks the software rasteriser pixel by pixel: which pixels a triangle covers, and which texel
 * each one shows. V and Quads build the vertex and index lists, DrawTriangles draws them onto a
 * cleared target, and ReadPixels copies the result into an image for comparison.
 */
#include <gtest/gtest.h>

#include "platform/render/SdlBackend.h"

using namespace rh;

namespace {

// Position is in target pixels and the colour is pure red; a test that wants the texture untinted
// has to raise green and blue itself.
Vertex V(float x, float y, uint8_t a, float u = 0, float v = 0) {
  Vertex r;
  r.x = x;
  r.y = y;
  r.r = 255;
  r.g = r.b = 0;
  r.a = a;
  r.u = u;
  r.v = v;
  return r;
}

// Draws quads as two triangles each, like the frame renderer does.
void Quads(RenderBackend& b, const std::vector<std::array<float, 4>>& rects, uint8_t alpha, const TextureData* tex = nullptr) {
  std::vector<Vertex> v;
  std::vector<int> idx;
  for (auto& r : rects) {
    // Indices count through the whole shared vertex list, so the second quad starts at 4 and uses
    // 4, 5, 6 and 4, 6, 7.
    const int base = int(v.size());
    v.push_back(V(r[0], r[1], alpha, 0, 0));
    v.push_back(V(r[2], r[1], alpha, 1, 0));
    v.push_back(V(r[2], r[3], alpha, 1, 1));
    v.push_back(V(r[0], r[3], alpha, 0, 1));
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  b.DrawTriangles(tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

TEST(SoftRasterTest, HalfTransparentTilesCoverEachPixelExactlyOnce) {
  std::string error;
  // Coverage must not depend on how many threads share the work.
  for (int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    auto b = SoftwareBackend::Create(64, 48, error, threads);
    ASSERT_TRUE(b) << error;
    b->Clear({0, 0, 0, 1});
    // Four tiles meeting exactly on pixel centres (x, y = 20.5): shared edges and diagonals must
    // neither be drawn twice (darker red) nor skipped (black).
    Quads(*b, {{{4.3f, 3.7f, 20.5f, 20.5f}}, {{20.5f, 3.7f, 40.1f, 20.5f}}, {{4.3f, 20.5f, 20.5f, 40.9f}},
               {{20.5f, 20.5f, 40.1f, 40.9f}}},
          128);
    Image img;
    ASSERT_TRUE(b->ReadPixels(img));
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        const float cx = x + 0.5f, cy = y + 0.5f;
        // A pixel counts when its centre is inside, with the low edge included and the high edge
        // not. Column 4 has its centre at 4.5, past 4.3, and is in; column 40 has 40.5, past 40.1,
        // and is out.
        const bool inside = cx >= 4.3f && cx < 40.1f && cy >= 3.7f && cy < 40.9f;
        // Red at alpha 128 over black gives 128; a pixel drawn twice would reach about 192.
        ASSERT_EQ(img.pixel(x, y)[0], inside ? 128 : 0) << x << "," << y;
        ASSERT_EQ(img.pixel(x, y)[3], 255);
      }
  }
}

TEST(SoftRasterTest, TexelsAreSampledAtPixelCentresAndClearTexelsSkipped) {
  Image tex(2, 2);
  const uint8_t texels[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 0}};
  // Texels run row by row: red and green on top, blue and the clear one below.
  for (int i = 0; i < 4; ++i) std::copy(texels[i], texels[i] + 4, tex.pixel(i % 2, i / 2));
  Texture t = MakeTexture("t", tex);
  std::string error;
  auto b = SoftwareBackend::Create(8, 8, error, 1);
  ASSERT_TRUE(b);
  b->Clear({1, 1, 1, 1});
  std::vector<Vertex> v = {V(0, 0, 255, 0, 0), V(8, 0, 255, 1, 0), V(8, 8, 255, 1, 1), V(0, 8, 255, 0, 1)};
  for (Vertex& c : v) c.g = c.b = 255;  // white: no tint
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  b->DrawTriangles(t.get(), v.data(), 4, idx, 6);
  Image img;
  ASSERT_TRUE(b->ReadPixels(img));
  auto rgb = [&](int x, int y) { return std::array<int, 3>{img.pixel(x, y)[0], img.pixel(x, y)[1], img.pixel(x, y)[2]}; };
  // Each texel spans 4 pixels. Pixel 1 has its centre at 1.5 / 8 = 0.19, in the first half, and
  // pixel 6 at 6.5 / 8 = 0.81, in the second.
  EXPECT_EQ(rgb(1, 1), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(rgb(6, 1), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(rgb(1, 6), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(rgb(6, 6), (std::array<int, 3>{255, 255, 255}));  // clear texel: background stays
}

}  // namespace
