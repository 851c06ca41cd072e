/*
 * Checks the polygons that UIImage builds in local coordinates. The fixture keeps one image, 200 ×
 * 100 with a centred pivot, and Geometry rebuilds its polygons at each call, so a test changes
 * fields and measures again. Area and Box reduce the result to numbers: the area tells how much is
 * drawn, the box where.
 */
#include <gtest/gtest.h>

#include "UiFixtures.h"

using namespace rh;

namespace {

class ImageTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    image = MakeImage("bar", canvas->gameObject(), {0, 0}, {200, 100});
  }
  std::vector<UiPolygon> Geometry() {
    std::vector<UiPolygon> out;
    image->BuildGeometry(out);
    return out;
  }
  float Area() {
    float a = 0;
    // PolygonArea returns twice the area, hence the half.
    for (const UiPolygon& p : Geometry()) a += PolygonArea(p) * 0.5f;
    return a;
  }
  // The box around every corner drawn.
  Rect Box() {
    // Starts inside out, so that the first corner sets both bounds. With no corners they would
    // stay infinite, so something must be drawn when Box is used.
    Vec2 lo{kInfinity, kInfinity}, hi{-kInfinity, -kInfinity};
    for (const UiPolygon& p : Geometry())
      for (int i = 0; i < p.n; ++i) {
        lo = {std::min(lo.x, p.v[i].p.x), std::min(lo.y, p.v[i].p.y)};
        hi = {std::max(hi.x, p.v[i].p.x), std::max(hi.y, p.v[i].p.y)};
      }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  Canvas* canvas = nullptr;
  UIImage* image = nullptr;
};

TEST_F(ImageTest, FillAmountCoversThatShareFromTheOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Rect box;  // local, the rectangle is (-100, -50) to (100, 50)
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, 0.3f, {-100, -50, 60, 100}},
      {FillMethod::Horizontal, 1, true, 0.3f, {40, -50, 60, 100}},
      {FillMethod::Vertical, 0, true, 0.25f, {-100, -50, 200, 25}},
      {FillMethod::Vertical, 1, true, 0.25f, {-100, 25, 200, 25}},
      {FillMethod::Radial360, 2, true, 0.25f, {0, 0, 100, 50}},     // from the top, clockwise: upper right
      {FillMethod::Radial360, 2, false, 0.25f, {-100, 0, 100, 50}}, // counter-clockwise: upper left
      {FillMethod::Radial360, 0, true, 0.5f, {-100, -50, 100, 100}}, // from the bottom: the left half
      {FillMethod::Radial360, 1, true, 0.75f, {-100, -50, 200, 100}},
      {FillMethod::Radial360, 3, true, 1.0f, {-100, -50, 200, 100}},
  };
  image->type = ImageType::Filled;
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    const std::string what = "method " + std::to_string(int(c.method)) + " origin " + std::to_string(c.origin) +
                             " amount " + std::to_string(c.amount);
    // Area and box are both needed: at 0.75 a radial fill already touches all four sides, so its
    // box equals the full one, and the area of 15000 out of 20000 tells them apart. A horizontal
    // 0.3 from origin 1 covers 0.3 × 200 = 60 units, from x = 40 to 100.
    EXPECT_NEAR(Area(), 200 * 100 * c.amount, 1e-1f) << what;
    const Rect b = Box();
    EXPECT_NEAR(b.x, c.box.x, 1e-3f) << what;
    EXPECT_NEAR(b.y, c.box.y, 1e-3f) << what;
    EXPECT_NEAR(b.width, c.box.width, 1e-3f) << what;
    EXPECT_NEAR(b.height, c.box.height, 1e-3f) << what;
  }
  image->fillAmount = 0;
  EXPECT_TRUE(Geometry().empty());
  image->fillAmount = 1.5f;
  EXPECT_NEAR(Area(), 200 * 100, 1e-1f) << "clamped to the whole";
}

TEST_F(ImageTest, RadialFillAnglesAreMeasuredOnTheSquareOfTheRectangle) {
  // A sixth of the way round from the right, counter-clockwise: the boundary point is at 60°
  // on the unit square, i.e. at the top edge, x = cot 60° of the half width.
  image->type = ImageType::Filled;
  image->fillMethod = FillMethod::Radial360;
  image->fillOrigin = 1;
  image->fillClockwise = false;
  image->fillAmount = 1.0f / 6;
  const std::vector<UiPolygon> g = Geometry();
  ASSERT_EQ(g.size(), 1u);
  const UiPolygon& p = g[0];
  const Vec2 last = p.v[p.n - 1].p;
  EXPECT_NEAR(last.y, 50, 1e-3f);
  // 60° meets the top edge at cot 60° ≈ 0.577 of the half width, so x ≈ 57.7. Measuring the angle
  // on the 200 × 100 rectangle itself would give 50 × 0.577 ≈ 28.9.
  EXPECT_NEAR(last.x, 100 / std::tan(60 * kDeg2Rad), 1e-2f);
  // Texture coordinates go the same way round.
  EXPECT_NEAR(p.v[p.n - 1].uv.y, 0, 1e-4f) << "top edge of the texture";
}

TEST_F(ImageTest, NativeSizeIsThePicturesPixelSize) {
  image->sprite = uitest::SolidSprite("icons/key", 64, 32, {1, 1, 0, 1});
  // Stretched anchors make the size depend on the parent, so SetNativeSize has to bring them
  // together for 64 × 32 to hold.
  image->rectTransform()->SetAnchors({0, 0}, {1, 1});
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->size(), (Vec2{64, 32}));
  EXPECT_EQ(image->rectTransform()->anchorMin(), image->rectTransform()->anchorMax());
  image->sprite = Sprite();
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->size(), (Vec2{64, 32})) << "nothing to measure: unchanged";
}

TEST_F(ImageTest, PreserveAspectFitsThePictureByThePivot) {
  image->sprite = uitest::SolidSprite("boss", 100, 50, {1, 0, 0, 1});
  image->rectTransform()->SetSizeDelta({200, 200});
  image->preserveAspect = true;
  Rect b = Box();
  // The picture is 2:1, so in a square of 200 the width is the limit and the height becomes 100.
  EXPECT_NEAR(b.width, 200, 1e-3f);
  EXPECT_NEAR(b.height, 100, 1e-3f);
  EXPECT_NEAR(b.y, -50, 1e-3f) << "centred by a centred pivot";
  image->rectTransform()->SetPivot({0.5f, 0});
  b = Box();
  EXPECT_NEAR(b.y, 0, 1e-3f) << "kept at the bottom by a bottom pivot";
}

TEST_F(ImageTest, SlicedBordersKeepTheirSize) {
  image->sprite = uitest::SolidSprite("frame", 40, 40, {1, 1, 1, 1}, 128, {10, 10, 10, 10});
  image->type = ImageType::Sliced;
  image->rectTransform()->SetSizeDelta({300, 100});
  const std::vector<UiPolygon> g = Geometry();
  ASSERT_EQ(g.size(), 9u);
  // Bottom-left corner piece: 10 × 10 units, the sprite's first 10 pixels.
  EXPECT_EQ(g[0].v[0].p, (Vec2{-150, -50}));
  EXPECT_EQ(g[0].v[2].p, (Vec2{-140, -40}));
  // 10 of 40 pixels is 0.25 across. Texture y counts from the top, so 10 pixels up from the bottom
  // is 1 - 0.25 = 0.75.
  EXPECT_NEAR(g[0].v[2].uv.x, 0.25f, 1e-6f);
  EXPECT_NEAR(g[0].v[2].uv.y, 0.75f, 1e-6f);
  // The middle stretches over the rest.
  EXPECT_EQ(g[4].v[0].p, (Vec2{-140, -40}));
  EXPECT_EQ(g[4].v[2].p, (Vec2{140, 40}));
  // Too small for its borders: they shrink alike.
  image->rectTransform()->SetSizeDelta({10, 10});
  float widest = 0;
  for (const UiPolygon& p : Geometry()) widest = std::max(widest, p.v[2].p.x - p.v[0].p.x);
  // Two borders of 10 need 20 units where there are 10, so they are halved to 5 and nothing is
  // left for the middle.
  EXPECT_NEAR(widest, 5, 1e-4f);
}

}  // namespace
