#include <gtest/gtest.h>

#include "RenderFixtures.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

using namespace rh;

namespace {

// A 64 × 32 px sprite at 64 px per unit (1 × 0.5 units) on a 128 × 64 page at (32, 16).
SpriteData Tile(SpriteBorder border = {}) {
  SpriteData s;
  s.name = "t/tile";
  s.rect = {32, 16, 64, 32};
  s.pixelsPerUnit = 64;
  s.pivot = {0, 0};
  s.border = border;
  s.textureData = MakeTexture("page", Image(128, 64));
  return s;
}

float Area(const std::vector<SpriteQuad>& qs) {
  float a = 0;
  for (auto& q : qs) a += (q.hi.x - q.lo.x) * (q.hi.y - q.lo.y);
  return a;
}

TEST(SpriteGeometryTest, TiledRepeatsWholeTilesAndCutsTheLastOne) {
  std::vector<SpriteQuad> qs;
  BuildSpriteQuads(Tile(), SpriteDrawMode::Tiled, {2.5f, 0.5f}, qs);
  ASSERT_EQ(qs.size(), 3u);
  EXPECT_FLOAT_EQ(qs[0].lo.x, 0);
  EXPECT_FLOAT_EQ(qs[1].lo.x, 1);
  EXPECT_FLOAT_EQ(qs[2].lo.x, 2);
  EXPECT_FLOAT_EQ(qs[2].hi.x, 2.5f);
  // Whole tiles use the whole picture; the cut one only its left half.
  EXPECT_FLOAT_EQ(qs[0].uvLo.x, 32.0f / 128);
  EXPECT_FLOAT_EQ(qs[0].uvHi.x, 96.0f / 128);
  EXPECT_FLOAT_EQ(qs[2].uvHi.x, 64.0f / 128);
  // y up in the world, down in the page: the bottom edge samples the picture's last row.
  EXPECT_FLOAT_EQ(qs[0].uvLo.y, 48.0f / 64);
  EXPECT_FLOAT_EQ(qs[0].uvHi.y, 16.0f / 64);
  EXPECT_FLOAT_EQ(Area(qs), 2.5f * 0.5f);
}

TEST(SpriteGeometryTest, TiledInTwoDirectionsCoversTheArea) {
  std::vector<SpriteQuad> qs;
  BuildSpriteQuads(Tile(), SpriteDrawMode::Tiled, {2, 1.25f}, qs);
  EXPECT_EQ(qs.size(), 2u * 3u);
  EXPECT_NEAR(Area(qs), 2 * 1.25f, 1e-5);
}

TEST(SpriteGeometryTest, SlicedKeepsBordersAndStretchesTheMiddle) {
  std::vector<SpriteQuad> qs;
  BuildSpriteQuads(Tile({8, 8, 8, 8}), SpriteDrawMode::Sliced, {4, 2}, qs);
  ASSERT_EQ(qs.size(), 9u);
  EXPECT_FLOAT_EQ(qs[0].hi.x - qs[0].lo.x, 8.0f / 64);  // corner keeps 8 px
  EXPECT_FLOAT_EQ(qs[4].hi.x - qs[4].lo.x, 4 - 16.0f / 64);
  EXPECT_FLOAT_EQ(qs[8].hi.x, 4);
  EXPECT_FLOAT_EQ(qs[8].hi.y, 2);
  // Too small for both borders: they shrink alike and nothing overlaps.
  BuildSpriteQuads(Tile({8, 8, 8, 8}), SpriteDrawMode::Sliced, {0.125f, 0.125f}, qs);
  EXPECT_NEAR(Area(qs), 0.125f * 0.125f, 1e-6);
}

TEST(SpriteGeometryTest, HugeTiledAreasAreCapped) {
  std::vector<SpriteQuad> qs;
  BuildSpriteQuads(Tile(), SpriteDrawMode::Tiled, {1e6f, 1e6f}, qs, 500);
  EXPECT_LE(qs.size(), 500u);
}

class SpriteRendererTest : public rhtest::SceneTest {};

TEST_F(SpriteRendererTest, BoundsFollowSizePivotFlipAndTransform) {
  const uint8_t white[4] = {255, 255, 255, 255};
  GameObject* g = GameObject::Create("chain");
  g->transform()->SetPosition({10, 5, 0});
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = rhtest::SolidSprite("chain", 64, 32, white, 64, {0.5f, 1});  // pivot at the top
  Bounds b = r->bounds();
  EXPECT_NEAR(b.size().x, 1, 1e-5);
  EXPECT_NEAR(b.size().y, 0.5f, 1e-5);
  EXPECT_NEAR(b.max().y, 5, 1e-5);  // hangs from its pivot

  r->drawMode = SpriteDrawMode::Tiled;
  r->size = {1, 3};  // a longer chain, set at run time
  b = r->bounds();
  EXPECT_NEAR(b.size().y, 3, 1e-5);
  EXPECT_NEAR(b.min().y, 2, 1e-5);

  r->flipY = true;  // mirrored about the origin: now rises from it
  b = r->bounds();
  EXPECT_NEAR(b.min().y, 5, 1e-5);

  g->transform()->SetLocalScale({2, 1, 1});
  g->transform()->SetRotation(90);
  b = r->bounds();
  EXPECT_NEAR(b.size().x, 3, 1e-4);
  EXPECT_NEAR(b.size().y, 2, 1e-4);
}

}  // namespace
