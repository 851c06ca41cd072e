// A portrait screen shows the game in a landscape band: where the band lies, that drawing
// lands in it and never in the bars, and that pointers are measured from its corner.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/Input.h"
#include "platform/render/InputMapper.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SdlBackend.h"

using namespace rh;

namespace {

TEST(Letterbox, AreaIsTheWholeOfALandscapeScreenAndABandOfAPortraitOne) {
  struct Case {
    int w, h;
    Rect area;
  } cases[] = {
      {1920, 1080, {0, 0, 1920, 1080}},
      {2520, 1080, {0, 0, 2520, 1080}},
      {1440, 1080, {0, 0, 1440, 1080}},
      {1000, 1000, {0, 0, 1000, 1000}},   // square: nothing to gain from bars
      {720, 1280, {0, 437, 720, 405}},    // 720 × 9 / 16 = 405, centred
      {1080, 2340, {0, 866, 1080, 608}},  // 607.5 rounds up
  };
  for (const Case& c : cases) {
    const Rect a = GameArea(c.w, c.h);
    EXPECT_EQ(a.x, c.area.x) << c.w << "x" << c.h;
    EXPECT_EQ(a.y, c.area.y) << c.w << "x" << c.h;
    EXPECT_EQ(a.width, c.area.width) << c.w << "x" << c.h;
    EXPECT_EQ(a.height, c.area.height) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, DrawingLandsInTheBandAndTheBarsStayBlack) {
  std::string error;
  auto out = SoftwareBackend::Create(90, 160, error, 1);
  ASSERT_TRUE(out) << error;
  LetterboxBackend band(*out, GameArea(90, 160));  // 90 × 51 at y 54
  EXPECT_EQ(band.width(), 90);
  EXPECT_EQ(band.height(), 51);
  band.BeginFrame();
  band.Clear({0, 0, 1, 1});
  FillRect(band, {0, 0, 10, 10}, {1, 0, 0, 1});      // the band's top-left corner
  FillRect(band, {40, -30, 10, 40}, {0, 1, 0, 1});   // runs up out of the band
  band.SetClipRect(nullptr);
  FillRect(band, {70, 45, 10, 30}, {0, 1, 0, 1});    // runs down out of it
  Image img;
  ASSERT_TRUE(band.ReadPixels(img));
  ASSERT_EQ(img.width, 90);
  ASSERT_EQ(img.height, 160);
  auto colour = [&](int x, int y) {
    const uint8_t* p = img.pixel(x, y);
    return std::string(p[0] > 128 ? "r" : "") + (p[1] > 128 ? "g" : "") + (p[2] > 128 ? "b" : "");
  };
  EXPECT_EQ(colour(45, 10), "") << "bar above";
  EXPECT_EQ(colour(45, 150), "") << "bar below";
  EXPECT_EQ(colour(30, 80), "b") << "the band, cleared";
  EXPECT_EQ(colour(5, 54 + 5), "r") << "the band's corner is its own origin";
  EXPECT_EQ(colour(45, 54 + 2), "g");
  EXPECT_EQ(colour(45, 53), "") << "nothing spills into the bar above";
  EXPECT_EQ(colour(75, 54 + 48), "g");
  EXPECT_EQ(colour(75, 54 + 52), "") << "nor into the one below";
}

TEST(Letterbox, PointersAreMeasuredFromTheBandsCorner) {
  InputMapper mapper;
  mapper.SetOrigin({0, 437});
  std::vector<PointerEvent> pointers;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 500;
  mapper.Handle(e, {1, 1}, {720, 1280}, pointers);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 3;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.5f;
  mapper.Handle(f, {1, 1}, {720, 1280}, pointers);
  Input::NewFrame();
  mapper.Apply();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[0].position, (Vec2{100, 63}));
  EXPECT_EQ(Input::touches()[1].position, (Vec2{360, 640 - 437}));
  Input::ReleaseAll();
}

}  // namespace
