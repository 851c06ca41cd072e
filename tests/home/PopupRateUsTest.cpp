// The rating request from its shipped template: the stars and their decision, the store page
// (opened on Android only) and closing.
#include "home/PopupRateUs.h"
#include "home/PopupTestSupport.h"
#include "platform/device/Device.h"
#include "platform/ui/UIImage.h"

namespace popuptest {
namespace {

// Taps the stars, waits past the half second before the decision, and checks whether the popup
// asked to be closed or moved on to its second panel. The device's URL opener is shared by the
// whole program, so SetUp swaps in one that records addresses and TearDown removes it. The event
// log is emptied after opening, and each later comparison empties it again.
class PopupRateUsTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    rh::Device::UrlOpener() = [this](const std::string& url) { opened.push_back(url); };
    root = Show("popup-rate-us");
    Events();
  }
  void TearDown() override {
    // The recorder holds a pointer to this fixture, so leaving it in place would let a later test
    // write into a destroyed object.
    rh::Device::UrlOpener() = nullptr;
    PopupTest::TearDown();
  }
  static std::string Star(int n) { return "panel/content-1/stars/button-star-" + std::to_string(n); }
  // One letter per star from left to right. Whatever is not exactly white counts as B, so three
  // stars read WWWBB.
  std::string Colours() const {
    std::string out;
    for (int n = 1; n <= 5; ++n) out += Find(root, Star(n))->GetComponent<rh::UIImage>()->color == rh::Color::White() ? "W" : "B";
    return out;
  }
  rh::GameObject* root = nullptr;
  std::vector<std::string> opened;
};

TEST_F(PopupRateUsTest, FewStarsCloseAndManyStarsInviteToTheStore) {
  // 3 and 4 lie on either side of the limit, while 1 and 5 are the ends of the scale.
  const std::pair<int, const char*> cases[] = {{1, "WBBBB"}, {3, "WWWBB"}, {4, "WWWWB"}, {5, "WWWWW"}};
  for (auto [stars, colours] : cases) {
    EXPECT_EQ(Colours(), "BBBBB");
    ASSERT_TRUE(Click(root, Star(stars)));
    EXPECT_EQ(Colours(), colours) << stars;
    Seconds(0.4f);
    EXPECT_TRUE(Active(root, "panel/content-1")) << "decided half a second later";
    EXPECT_EQ(Events(), std::vector<std::string>{});
    // 0.4 and 0.2 make 0.6 seconds, just past the decision.
    Seconds(0.2f);
    if (stars < 4) {
      EXPECT_EQ(Events(), (std::vector<std::string>{"closePopupEvent(3)"})) << stars;
    } else {
      EXPECT_FALSE(Active(root, "panel/content-1")) << stars;
      EXPECT_TRUE(Active(root, "panel/content-2")) << stars;
      EXPECT_EQ(Events(), std::vector<std::string>{});
    }
    // Showing the popup again must clear the stars and return to the first panel; the next round
    // starts by expecting BBBBB.
    root->SetActive(false);  // closed, then shown again another time
    root->SetActive(true);
    EXPECT_TRUE(Active(root, "panel/content-1"));
    EXPECT_FALSE(Active(root, "panel/content-2"));
  }
}

TEST_F(PopupRateUsTest, ALaterTapReplacesThePendingDecision) {
  ASSERT_TRUE(Click(root, Star(5)));
  Seconds(0.3f);
  ASSERT_TRUE(Click(root, Star(2)));
  EXPECT_EQ(Colours(), "WWBBB");
  // The first decision would have come 0.2 seconds into this wait, the second comes at 0.5. The
  // wait covers both, so a single close event shows that the first was dropped.
  Seconds(0.6f);
  EXPECT_EQ(Events(), (std::vector<std::string>{"closePopupEvent(3)"}));
  EXPECT_FALSE(Active(root, "panel/content-2")) << "the five stars were overruled";
}

TEST_F(PopupRateUsTest, TheStorePageOpensOnAndroidOnly) {
  const std::pair<rh::RuntimePlatform, std::vector<std::string>> cases[] = {
      {rh::RuntimePlatform::Desktop, {}},
      {rh::RuntimePlatform::IOS, {}},
      {rh::RuntimePlatform::Android, {"market://details?id=com.rollhome.game"}},
  };
  for (const auto& [platform, urls] : cases) {
    rh::Device::Info().platform = platform;
    opened.clear();
    // The button for the store page sits on the second panel, which takes at least four stars to
    // reach.
    ASSERT_TRUE(Click(root, Star(5)));
    Seconds(0.6f);
    ASSERT_TRUE(Click(root, "panel/content-2/button-ok"));
    EXPECT_EQ(opened, urls);
    // The popup closes on all three platforms, also where no page was opened.
    EXPECT_EQ(Events(), (std::vector<std::string>{"closePopupEvent(3)"}));
    root->SetActive(false);
    root->SetActive(true);
  }
}

TEST_F(PopupRateUsTest, CloseGoesAtOnce) {
  ASSERT_TRUE(Click(root, "panel/button-close"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"closePopupEvent(3)"}));
}

}  // namespace
}  // namespace popuptest
