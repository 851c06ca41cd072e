/*
 * Checks how labels wrap, measure, align and stack their layers, using layout results and recorded
 * vertices instead of pixels. Layout tests set fields, call Prepare with a screen scale and then
 * read the text, size or ink rectangle, so a changed field needs another Prepare before it is
 * read. Drawing tests render the scene into a recording backend. On the fixture's 1920×1080 screen
 * one canvas unit is one pixel, which lets the two be compared directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixtures.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"

using namespace rh;

namespace {

class TextTest : public uitest::UiTest {
 protected:
  Text* MakeText(const std::string& s, Vec2 size) {
    Canvas* canvas = MakeCanvas();
    Text* t = MakeRect("label", canvas->gameObject(), {0, 0}, size)->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = 40;
    return t;
  }
  // Counts line breaks plus one, so an empty string still counts as one line.
  static int Lines(const std::string& s) { return 1 + int(std::count(s.begin(), s.end(), '\n')); }
};

TEST_F(TextTest, WrapsToTheRectangleAndKeepsAuthoredBreaks) {
  Text* t = MakeText("Watch a video to get a free heart", {300, 400});
  t->Prepare(1);
  EXPECT_GT(Lines(t->laidOutText()), 1) << t->laidOutText();
  EXPECT_LE(t->textSize().x, 300) << "every line fits";
  const float wrappedHeight = t->textSize().y;

  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  t->Prepare(1);
  EXPECT_EQ(Lines(t->laidOutText()), 1);
  EXPECT_GT(t->textSize().x, 300);
  EXPECT_LT(t->textSize().y, wrappedHeight);

  t->text = "Level\n4";
  t->Prepare(1);
  EXPECT_EQ(t->laidOutText(), "Level\n4");

  t->text = "Pneumonoultramicroscopicsilicovolcanoconiosis";
  t->horizontalOverflow = HorizontalWrapMode::Wrap;
  t->Prepare(1);
  EXPECT_EQ(Lines(t->laidOutText()), 1) << "a word too long for a line stays whole";
}

TEST_F(TextTest, GlyphsFollowTheScreenScaleButKeepTheirCanvasSize) {
  Text* t = MakeText("12/30", {400, 100});
  t->Prepare(1);
  const Vec2 atReference = t->textSize();
  t->Prepare(2);  // a screen twice the reference size
  // A tenth of drift is accepted between the two scales. A size that wrongly grew with the scale
  // would be off by the whole reference size.
  EXPECT_NEAR(t->textSize().x, atReference.x, atReference.x * 0.1f);
  EXPECT_NEAR(t->textSize().y, atReference.y, atReference.y * 0.1f);
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
  Text* t = MakeText("X3", {400, 200});
  uitest::RecordingBackend backend;
  // Returns the top-left corner of everything drawn, with y growing downwards. The batches are
  // cleared first because the backend appends, and older vertices would distort the minimum.
  auto left = [&](TextAnchor a) {
    t->alignment = a;
    backend.batches.clear();
    Renderer::RenderFrame(scene(), nullptr, backend);
    float lo = kInfinity, top = kInfinity;
    for (const Vertex& v : backend.AllVertices()) {
      lo = std::min(lo, v.x);
      top = std::min(top, v.y);
    }
    return Vec2{lo, top};
  };
  // The 400 × 200 rectangle is centred on (960, 540), so it runs from 760 to 1160 across and from
  // 440 to 640 down.
  EXPECT_NEAR(left(TextAnchor::UpperLeft).x, 760, 1e-3f);
  EXPECT_NEAR(left(TextAnchor::UpperLeft).y, 440, 1e-3f);
  EXPECT_GT(left(TextAnchor::MiddleCenter).x, 760 + 100);
  const Vec2 lowerRight = left(TextAnchor::LowerRight);
  EXPECT_NEAR(lowerRight.x + t->textSize().x, 1160, 1e-2f);
  EXPECT_NEAR(lowerRight.y + t->textSize().y, 640, 1e-2f);
}

TEST_F(TextTest, MarginsKeepSidesOfTheRectangleFree) {
  // A plate 300 wide with a lock drawn on its left 66 units: the text wraps and centres in the
  // rest of it.
  Text* t = MakeText("UNLOCK AT LEVEL 24", {300, 80});
  t->fontSize = 30;
  t->Prepare(1);
  const Rect plain = t->inkRect();
  EXPECT_LT(plain.x, -150 + 66) << "without margins the text runs over the lock";
  // The first two values are the left and right margins. They leave -84 to 136 of the original
  // -150 to 150, whose middle is 26.
  t->margins = {66, 14, 0, 0};
  t->Prepare(1);
  const Rect ink = t->inkRect();
  EXPECT_GE(ink.x, -150 + 66 - 1e-3f);
  EXPECT_LE(ink.x + ink.width, 150 - 14 + 1e-3f);
  EXPECT_NEAR(ink.x + ink.width / 2, (-150 + 66 + 150 - 14) / 2.0f, 1) << "centred in what is left";
  EXPECT_GT(Lines(t->laidOutText()), 1) << "wrapped to the narrower width";
}

TEST_F(TextTest, OutlineAndShadowAreDrawnBehindTheGlyphs) {
  Text* t = MakeText("7", {200, 200});
  t->color = {1, 1, 1, 0.5f};
  t->outlineWidth = 3;
  t->outlineColor = {0, 0, 0, 1};
  // Canvas y points up, so -4 here becomes +4 in the recorded screen vertices.
  t->shadowDistance = {4, -4};
  t->shadowColor = {0, 0, 0, 0.5f};
  uitest::RecordingBackend backend;
  Renderer::RenderFrame(scene(), nullptr, backend);
  const std::vector<Vertex> v = backend.AllVertices();
  // One glyph is a quad of four vertices, drawn three times: the shadow starts at index 0, the
  // outline at 4 and the glyph at 8. The assertion stops the test before those indices are read
  // out of range.
  ASSERT_EQ(v.size(), 12u) << "shadow, outline, glyphs";
  // 0.5 × 0.5 × 255 is 63.75, which rounds to 64. The opaque outline keeps only the text's half
  // alpha, 127.5, giving 128.
  EXPECT_EQ(v[0].a, 64) << "shadow alpha × text alpha";
  EXPECT_NEAR(v[0].x - v[4].x, 4, 1e-3f) << "shadow offset right";
  EXPECT_NEAR(v[0].y - v[4].y, 4, 1e-3f) << "and down on screen";
  EXPECT_EQ(v[4].a, 128);
  EXPECT_EQ(v[8].r, 255);
}

TEST_F(TextTest, UnknownFontInContentIsAnError) {
  // The build reports the bad font in its result's error list, so the count is asserted before the
  // first entry is read.
  BuildResult r = BuildTree(Json::parse(R"({"name": "t", "components": [{"type": "Text", "font": "comic"}]})"), "hud");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("unknown font 'comic'"), std::string::npos) << r.errors[0];
}

}  // namespace
