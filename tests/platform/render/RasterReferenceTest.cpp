// The fast rasteriser (exact spans, texel runs, hidden pixels skipped, bands on threads)
// against the plain per-pixel reference: the same scenes must give the same bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/render/RasterBand.h"
#include "platform/render/RasterPixels.h"
#include "platform/render/RasterPixels4.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/SoftRaster.h"
#include "platform/render/TexelRuns.h"

using namespace rh;

namespace {

// 40 × 24 texels with every kind of run: a clear band, an opaque band, soft alpha, and
// stripes too short to be runs of their own.
Image RunsTexture() {
  Image img(40, 24);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      uint8_t* p = img.pixel(x, y);
      p[0] = uint8_t(x * 6);
      p[1] = uint8_t(y * 10);
      p[2] = uint8_t((x * y) & 255);
      // Along a row, columns 0 to 9 are clear, 10 to 24 opaque, 25 to 30 rise from 40 to 240 in
      // steps of 40, and from 31 on every third texel is clear. The last test expects runs that
      // end at 10 and 25, so these limits must change together with it.
      if (x < 10) p[3] = 0;
      else if (x < 25) p[3] = 255;
      else if (x < 31) p[3] = uint8_t(40 * (x - 24));
      else p[3] = (x + y) % 3 == 0 ? 0 : 255;
      // This overrides the columns above for rows 19 to 23, which makes each of them a single
      // opaque run.
      if (y > 18) p[3] = 255;  // opaque rows all the way
    }
  return img;
}

// Triangle i owns vertices 3 * i to 3 * i + 2, clips[i] and textured[i], so whoever adds a
// triangle must extend all three lists.
struct Scene {
  std::vector<Vertex> vertices;  // three per triangle
  std::vector<ClipBox> clips;    // one per triangle
  std::vector<bool> textured;
};

Vertex Corner(float x, float y, float u, float v, uint32_t rgba) {
  Vertex c;
  c.x = x;
  c.y = y;
  c.u = u;
  c.v = v;
  // Red is in the lowest byte and alpha in the highest: 0xFF4080C0 becomes r = 0xC0, g = 0x80, b =
  // 0x40, a = 0xFF.
  c.r = uint8_t(rgba);
  c.g = uint8_t(rgba >> 8);
  c.b = uint8_t(rgba >> 16);
  c.a = uint8_t(rgba >> 24);
  return c;
}

// Random quads (straight, flipped, turned, magnified, shrunk), loose triangles with texture
// coordinates beyond the page, tints, vertex colours, flat colours and clip boxes, partly off
// the target. Every other shape has its corners on half pixels, so that edges run exactly
// through pixel centres and the top-left rule decides.
Scene RandomScene(unsigned seed, int width, int height) {
  // All choices come from this one generator in sequence, so adding or removing a draw changes
  // every shape after it.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> pos(-20, float(width) + 20), unit(0, 1), side(2, 60), angle(0, 6.2832f);
  // Opaque white leaves a texel as it is, the others colour it, make it translucent, or, with
  // alpha 0, hide it altogether.
  const uint32_t tints[] = {0xFFFFFFFFu, 0xFF4080C0u, 0x80FFFFFFu, 0xC0206090u, 0x00FFFFFFu};
  Scene s;
  auto clip = [&] {
    // Two shapes in three get the whole target as their clip box.
    if (rng() % 3) return ClipBox{0, 0, width, height};
    const int x0 = int(rng() % unsigned(width)), y0 = int(rng() % unsigned(height));
    // The box is at least one pixel in size and stays on the target: with width 97 and x0 = 96 the
    // remainder is taken by 1, which gives x1 = 97.
    return ClipBox{x0, y0, x0 + 1 + int(rng() % unsigned(width - x0)), y0 + 1 + int(rng() % unsigned(height - y0))};
  };
  for (int shape = 0; shape < 120; ++shape) {
    const int kind = int(rng() % 4);
    const size_t first = s.vertices.size();
    const ClipBox box = clip();
    const uint32_t tint = tints[rng() % 5];
    // Kinds 0 to 2 are always textured, kind 3 about half the time.
    const bool textured = kind != 3 || rng() % 2;
    if (kind <= 1) {
      // A quad: kind 0 straight (maybe flipped), kind 1 turned.
      const float cx = pos(rng), cy = pos(rng), w = side(rng), h = side(rng);
      const float a = kind == 1 ? angle(rng) : 0.0f, ca = std::cos(a), sa = std::sin(a);
      // The ends are drawn independently, so u1 may be less than u0, which gives the flipped
      // pictures.
      float u0 = unit(rng), u1 = unit(rng), v0 = unit(rng), v1 = unit(rng);
      // The span is then at most 0.02 * 40 = 0.8 of a texel, so long stretches of pixels read the
      // same texel.
      if (rng() % 4 == 0) u1 = u0 + (u1 - u0) * 0.02f;  // a texel or two stretched over the quad
      const float px[4] = {-w, w, w, -w}, py[4] = {-h, -h, h, h};
      const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
      Vertex q[4];
      for (int k = 0; k < 4; ++k)
        q[k] = Corner(cx + px[k] * ca - py[k] * sa, cy + px[k] * sa + py[k] * ca, us[k], vs[k], tint);
      // Both triangles contain the diagonal from corner 0 to corner 2, with identical coordinates.
      // A pixel centre on it belongs to one of them only, and under a translucent tint a pixel
      // drawn twice or missed would show.
      for (int tri : {0, 1}) {
        const int idx[2][3] = {{0, 1, 2}, {0, 2, 3}};
        for (int k : idx[tri]) s.vertices.push_back(q[k]);
        s.clips.push_back(box);
        s.textured.push_back(textured);
      }
    } else {
      // A loose triangle; kind 3 with colours that vary over it.
      for (int k = 0; k < 3; ++k) {
        const uint32_t color = kind == 3 ? uint32_t(rng()) | (rng() % 2 ? 0xFF000000u : 0u) : tint;
        // Coordinates run from -0.2 to 1.2, a fifth of the page beyond each edge.
        s.vertices.push_back(Corner(pos(rng), pos(rng), unit(rng) * 1.4f - 0.2f, unit(rng) * 1.4f - 0.2f, color));
      }
      s.clips.push_back(box);
      s.textured.push_back(textured);
    }
    // Starting at first, this moves only the corners of the current shape; 3.3 becomes round(6.6)
    // / 2 = 3.5. Equal corners of a quad round alike, so its two triangles still meet.
    if (shape % 2)
      for (size_t i = first; i < s.vertices.size(); ++i) {
        s.vertices[i].x = std::round(s.vertices[i].x * 2) / 2;
        s.vertices[i].y = std::round(s.vertices[i].y * 2) / 2;
      }
  }
  return s;
}

Image Background(int width, int height, bool opaque) {
  Image img(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = img.pixel(x, y);
      p[0] = uint8_t(x * 3);
      p[1] = uint8_t(y * 3);
      p[2] = 77;
      // A varying alpha makes the blend deal with translucent target pixels as well as opaque
      // ones.
      p[3] = opaque ? 255 : uint8_t((x * 7 + y) & 255);
    }
  return img;
}

// Reference draws pixel by pixel and the other three must match it. Rows draws each triangle over
// the full height, RowsInBands in strips of 7 rows, and HiddenSkipped gathers all triangles first
// and then draws the whole list band by band.
enum class Way { Reference, Rows, RowsInBands, HiddenSkipped };

// The target is taken by value, so the caller's start image stays untouched and can be used for
// the next way. Passing null for runs draws without the run table.
Image Draw(const Scene& s, const Image& texture, const TexelRuns* runs, Image target, Way way) {
  const RasterTarget out{target.rgba.data(), target.width, target.height, target.width * 4};
  const RasterTexture tex{texture.rgba.data(), texture.width, texture.height, runs};
  std::vector<TriangleSetup> all;
  for (size_t i = 0; i < s.clips.size(); ++i) {
    TriangleSetup t;
    // A false result means there is nothing to draw for this triangle. An untextured one gets an
    // empty RasterTexture in place of the page.
    if (!SetupTriangle(s.clips[i], s.textured[i] ? tex : RasterTexture{}, s.vertices[3 * i], s.vertices[3 * i + 1],
                       s.vertices[3 * i + 2], t))
      continue;
    if (way == Way::HiddenSkipped) {
      all.push_back(t);
    } else if (way == Way::Reference) {
      DrawTriangleReference(out, t);
    } else if (way == Way::Rows) {
      DrawTriangleRows(out, t, 0, target.height);
    } else {
      // The last strip may reach past the target: with 61 rows it asks for 56 up to 63. This
      // relies on DrawTriangleRows keeping to the triangle's clip box.
      for (int y = 0; y < target.height; y += 7) DrawTriangleRows(out, t, y, y + 7);
    }
  }
  // The bands can start only when the list is complete, since a pixel is known to be hidden only
  // from the triangles that come after it. For the other ways the condition is false at once and
  // the loop does nothing.
  for (int y = 0; y < target.height && way == Way::HiddenSkipped; y += 9)
    DrawBand(out, all, y, std::min(target.height, y + 9), false, 0);
  return target;
}

int Differences(const Image& a, const Image& b) {
  int n = 0;
  // Four bytes are compared together, so the result counts pixels and not channels. Both images
  // must have the same size.
  for (size_t i = 0; i < a.rgba.size(); i += 4) n += std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0;
  return n;
}

TEST(RasterReferenceTest, SpansAndRunsGiveTheReferencePixels) {
  const Image texture = RunsTexture();
  const TexelRuns runs(texture);
  for (unsigned seed = 1; seed <= 12; ++seed)
    for (bool opaque : {true, false}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (opaque ? " opaque" : " translucent") << " target");
      // 97 is not a multiple of 4 and 61 is not one of 7 or 9, so rows end with leftover pixels
      // and the last bands are short.
      const Scene s = RandomScene(seed, 97, 61);
      const Image start = Background(97, 61, opaque);
      const Image expected = Draw(s, texture, nullptr, start, Way::Reference);
      // Without this, a scene that drew nothing would pass all the comparisons below.
      ASSERT_GT(Differences(expected, start), 500);  // the scene draws something
      EXPECT_EQ(Differences(Draw(s, texture, &runs, start, Way::Rows), expected), 0);
      // Leaving out the runs must change only the work done, never the pixels.
      EXPECT_EQ(Differences(Draw(s, texture, nullptr, start, Way::Rows), expected), 0);
      EXPECT_EQ(Differences(Draw(s, texture, &runs, start, Way::RowsInBands), expected), 0);
      EXPECT_EQ(Differences(Draw(s, texture, &runs, start, Way::HiddenSkipped), expected), 0);
      EXPECT_EQ(Differences(Draw(s, texture, nullptr, start, Way::HiddenSkipped), expected), 0);
    }
}

// Each triangle on its own, so that no pixel of one hides a mistake in another.
TEST(RasterReferenceTest, EveryTriangleCoversTheReferencePixels) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    const Scene s = RandomScene(seed, 97, 61);
    for (size_t i = 0; i < s.clips.size(); ++i) {
      TriangleSetup t;
      Vertex v[3] = {s.vertices[3 * i], s.vertices[3 * i + 1], s.vertices[3 * i + 2]};
      // With opaque white and no texture, a difference between the two images can only come from
      // which pixels are covered.
      for (Vertex& c : v) c.r = c.g = c.b = c.a = 255;
      if (!SetupTriangle(s.clips[i], {}, v[0], v[1], v[2], t)) continue;
      Image fast(97, 61), slow(97, 61);
      DrawTriangleRows({fast.rgba.data(), 97, 61, 97 * 4}, t, 0, 61);
      DrawTriangleReference({slow.rgba.data(), 97, 61, 97 * 4}, t);
      ASSERT_EQ(Differences(fast, slow), 0) << "seed " << seed << " triangle " << i;
    }
  }
}

TEST(RasterReferenceTest, BackendGivesTheReferencePixelsOnAnyNumberOfThreads) {
  const Texture texture = MakeTexture("runs", RunsTexture());
  const Scene s = RandomScene(99, 160, 90);
  Image expected(160, 90);
  for (size_t i = 0; i < expected.rgba.size(); i += 4) {
    const uint8_t clear[4] = {10, 20, 30, 255};
    // The same colour as the Clear below, where 10 / 255 has to come back as the byte 10. The
    // reference starts from these pixels because Draw does no clearing itself.
    std::memcpy(&expected.rgba[i], clear, 4);
  }
  expected = Draw(s, texture->image(), nullptr, expected, Way::Reference);
  for (int threads : {1, 2, 5}) {
    SCOPED_TRACE(threads);
    std::string error;
    auto b = SoftwareBackend::Create(160, 90, error, threads);
    ASSERT_TRUE(b) << error;
    for (int frame = 0; frame < 2; ++frame) {  // the second frame on the pixels of the first
      b->Clear({10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1});
      for (size_t i = 0; i < s.clips.size(); ++i) {
        const ClipBox& c = s.clips[i];
        // ClipBox holds two corners but Rect takes a corner and a size, hence the subtractions.
        const Rect r{float(c.x0), float(c.y0), float(c.x1 - c.x0), float(c.y1 - c.y0)};
        b->SetClipRect(&r);
        const int idx[3] = {0, 1, 2};
        // Each triangle is a draw call of its own, as its clip box and texture may differ from
        // those of the one before. The indices count from the vertex pointer passed in, so they
        // are 0, 1, 2 every time.
        b->DrawTriangles(s.textured[i] ? texture.get() : nullptr, &s.vertices[3 * i], 3, idx, 3);
      }
      Image img;
      ASSERT_TRUE(b->ReadPixels(img));
      EXPECT_EQ(Differences(img, expected), 0);
    }
  }
}

#if RH_RASTER_SSE2
TEST(RasterReferenceTest, FourPixelsAtATimeBlendAndTintLikeOne) {
  std::mt19937 rng(5);
  // Random pixels, with alpha often at the ends of its range, where the shortcuts are.
  auto pixel = [&] {
    const uint32_t alphas[] = {0, 1, 127, 128, 254, 255};
    const uint32_t a = rng() % 2 ? alphas[rng() % 6] : rng() % 256;
    // Alpha goes into the top byte, the same layout that Corner unpacks.
    return (uint32_t(rng()) & 0xFFFFFFu) | a << 24;
  };
  for (int round = 0; round < 20000; ++round) {
    uint32_t src[4], dst[4], out[4], tinted[4];
    for (int k = 0; k < 4; ++k) src[k] = pixel(), dst[k] = pixel();
    const uint32_t tint = pixel();
    __m128i s, d;
    // Copying loads the registers without asking for the arrays to be aligned to 16 bytes; the
    // unaligned stores below do the same for the results.
    std::memcpy(&s, src, 16);
    std::memcpy(&d, dst, 16);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), raster::Over4(s, d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(tinted), raster::Modulate4(s, raster::Tint16(tint)));
    for (int k = 0; k < 4; ++k) {
      // Over4 has to leave the target alone by itself where a source pixel is clear, while the
      // single-pixel Over is not called for that case here. The four lanes are independent, so one
      // clear pixel may stand next to three visible ones.
      const uint32_t blended = (src[k] >> 24) == 0 ? dst[k] : raster::Over(src[k], dst[k]);
      ASSERT_EQ(out[k], blended) << std::hex << src[k] << " over " << dst[k];
      ASSERT_EQ(tinted[k], raster::Modulate(src[k], tint)) << std::hex << src[k] << " tinted " << tint;
    }
  }
}
#endif

TEST(RasterReferenceTest, TexelRunsMatchTheAlphaOfEveryTexel) {
  const Image img = RunsTexture();
  const TexelRuns runs(img);
  ASSERT_EQ(runs.height(), img.height);
  for (int y = 0; y < img.height; ++y) {
    SCOPED_TRACE(y);
    // A run stores only its end; it starts where the one before it ended, or at 0.
    int start = 0;
    TexelRuns::Kind last = TexelRuns::Kind::Mixed;
    for (size_t i = 0; i < runs.Row(y).size(); ++i) {
      const TexelRuns::Run& r = runs.Row(y)[i];
      // Together with the check after the loop, this shows that the runs cover the row without
      // gaps, overlaps or empty runs.
      ASSERT_GT(r.end, start);
      if (i > 0) {
        EXPECT_NE(r.kind, last) << "neighbouring runs of one kind are merged";
      }
      // Clear and opaque runs must reach the minimum length, while a mixed run may have any
      // length, since shorter stretches are absorbed into it. Mixed promises nothing about alpha,
      // so the loop below checks only the other two kinds.
      if (r.kind != TexelRuns::Kind::Mixed) {
        EXPECT_GE(r.end - start, TexelRuns::kShortestRun);
      }
      for (int x = start; x < r.end; ++x) {
        const uint8_t a = img.pixel(x, y)[3];
        if (r.kind == TexelRuns::Kind::Clear) {
          ASSERT_EQ(a, 0) << x;
        } else if (r.kind == TexelRuns::Kind::Opaque) {
          ASSERT_EQ(a, 255) << x;
        }
      }
      start = r.end;
      last = r.kind;
    }
    EXPECT_EQ(start, img.width);
  }
  // The banded rows: clear, opaque, then mixed (soft alpha and short stripes together).
  const auto row = runs.Row(0);
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(row[0].kind, TexelRuns::Kind::Clear);
  EXPECT_EQ(row[0].end, 10);
  EXPECT_EQ(row[1].kind, TexelRuns::Kind::Opaque);
  EXPECT_EQ(row[1].end, 25);
  EXPECT_EQ(row[2].kind, TexelRuns::Kind::Mixed);
  // Row 20 is one of the rows made opaque all the way, so nothing splits it.
  ASSERT_EQ(runs.Row(20).size(), 1u);
  EXPECT_EQ(runs.Row(20)[0].kind, TexelRuns::Kind::Opaque);
}

}  // namespace
