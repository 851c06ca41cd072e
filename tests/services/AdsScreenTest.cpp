// The advert screen of our own network, headless: the real local network, the facade and
// fingers on the screen, as a scripted run would play them.
#include "core/GameConstant.h"
#include "core/GameTest.h"
#include "core/MainModel.h"
#include "platform/app/Input.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Clickable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiSystem.h"
#include "services/AdScreen.h"
#include "services/AdsManager.h"

namespace {

// Plays whole adverts with the real local network in place of a scripted SDK: the facade asks the
// network, the network shows its advert on the AdScreen, and a simulated finger presses the close
// button. The close travels back through the network to the facade, which pays. SetUp installs the
// network before it creates the facade, because the facade brings the screen along as it starts.
// The tests move time by running frames.
class AdsScreenTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    rh::Device::Info().screenWidth = 1920;
    rh::Device::Info().screenHeight = 1080;
    // Touches are shared by the whole process, so they are cleared before and after each test.
    rh::Input::ReleaseAll();
    rh::InstallTweenSystem();
    rh::InstallUISystem();
    AdsManager::s_log = [](const std::string&) {};
    AdsManager::s_grantDirectly = false;
    // The 5 is the advert's length in seconds, which the countdown checks and waits below depend
    // on.
    auto n = std::make_unique<rh::LocalAdNetwork>(true, 5);
    // Ownership moves to AdMediation on the next line. This plain pointer is valid until TearDown
    // installs nullptr.
    net = n.get();
    rh::AdMediation::Install(std::move(n));
    Open("Home");
    ads = rh::GameObject::Create("ads-manager")->AddComponent<AdsManager>();
    screen = ads->GetComponent<AdScreen>();
  }
  void TearDown() override {
    rh::Input::ReleaseAll();
    GameTest::TearDown();
    // Removed after the game's own tear-down, so that whatever still calls the network during it
    // finds one installed.
    rh::AdMediation::Install(nullptr);
    AdsManager::s_log = nullptr;
    AdsManager::s_grantDirectly = rh::kDevShortcuts;
  }
  // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number does
  // not lose one: 5.1 s is 306 frames.
  static void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }
  // A finger down on the object's centre for a frame, then lifted (what `click NAME` does).
  static void Click(const rh::GameObject* g) {
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(g);
    const std::optional<rh::Vec2> p = rh::ScreenPointOf(g);
    ASSERT_TRUE(p);
    rh::Input::SetTouches({{0, *p}});
    // Down and up each get a frame of their own, so the UI sees a press followed by a release.
    Frames(1);
    rh::Input::SetTouches({});
    Frames(1);
  }
  static void ClickClose() { Click(rh::FindClickable("button-close")); }
  bool AdvertUp() const { return screen->advert() && screen->advert()->activeInHierarchy(); }

  rh::LocalAdNetwork* net = nullptr;
  AdsManager* ads = nullptr;
  AdScreen* screen = nullptr;
};

TEST_F(AdsScreenTest, TheFacadeBringsItsScreenForOurOwnNetwork) {
  ASSERT_TRUE(screen);
  EXPECT_EQ(net->presenter(), screen);
  EXPECT_FALSE(AdvertUp());
  EXPECT_FALSE(screen->banner()->activeInHierarchy());
  EXPECT_EQ(rh::FindClickable("button-close"), nullptr) << "nothing to click while hidden";
}

TEST_F(AdsScreenTest, AWatchedAdvertCountsDownInRealTimeAndPaysOnClose) {
  int runs = 0;
  ads->ShowVideoReward(GameConstant::ADS_COINS_500, {}, [&] { ++runs; });
  Frames(1);
  ASSERT_TRUE(AdvertUp());
  EXPECT_EQ(screen->countdownText(), "5");
  Seconds(2.5f);
  // About 2.48 s are left after 151 frames, and the text rounds up to 3.
  EXPECT_EQ(screen->countdownText(), "3");

  rh::Time::SetTimeScale(0);  // the game under the advert is paused
  // Brings the total to about 5.5 s, past the advert's end. A countdown that followed the time
  // scale would still read 3.
  Seconds(3);
  EXPECT_EQ(screen->countdownText(), "") << "run out";
  EXPECT_EQ(MainModel::totalCoin, 0) << "paid on close, not before";
  ClickClose();
  EXPECT_FALSE(AdvertUp());
  Frames(1);  // the network reports the close on the next frame
  EXPECT_EQ(MainModel::totalCoin, 500);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(ads->m_adsShowing);
}

TEST_F(AdsScreenTest, ClosingEarlyPaysNothing) {
  int runs = 0;
  ads->ShowVideoReward(GameConstant::ADS_COINS_500, {}, [&] { ++runs; });
  Seconds(2);
  ClickClose();
  // Runs past the moment the advert would have ended, so a countdown left going after the close
  // would pay here.
  Seconds(5);
  EXPECT_FALSE(AdvertUp());
  EXPECT_EQ(MainModel::totalCoin, 0);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(ads->m_adsShowing);
}

TEST_F(AdsScreenTest, TheAdvertLiesOverEveryScreenAndTakesItsTouches) {
  rh::GameObject* ui = rh::GameObject::Create("Canvas");
  ui->AddComponent<rh::Canvas>()->sortingOrder = 500;
  rh::GameObject* play = rh::GameObject::Create("button-play", ui->transform());
  auto* rt = play->AddComponent<rh::RectTransform>();
  // Corner anchors with no extra size stretch the button over its whole canvas, so its centre lies
  // under the advert.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  play->AddComponent<rh::UIImage>();
  int presses = 0;
  play->AddComponent<rh::Button>()->onClick.AddListener(play, [&] { ++presses; });

  ads->ShowVideoReward(GameConstant::ADS_HEART, {}, nullptr);
  Frames(1);
  Click(play);
  EXPECT_EQ(presses, 0);
  Seconds(5.1f);
  ClickClose();
  Frames(1);
  EXPECT_EQ(MainModel::totalHeart, 1);
  Click(play);
  EXPECT_EQ(presses, 1) << "the screen below works again";
}

TEST_F(AdsScreenTest, AScreenDestroyedMidAdvertEndsItInsteadOfLeavingItHanging) {
  int runs = 0;
  ads->ShowVideoReward(GameConstant::ADS_COINS_500, {}, [&] { ++runs; });
  Seconds(2);
  // Removes the screen alone; the facade on the same object stays and must still be told that the
  // advert is over.
  rh::Destroy(screen);
  Frames(2);
  EXPECT_FALSE(net->showing());
  EXPECT_EQ(net->presenter(), nullptr);
  // Had this stayed true, the facade would refuse every later request.
  EXPECT_FALSE(ads->m_adsShowing);
  EXPECT_EQ(runs, 0);
}

TEST_F(AdsScreenTest, ScriptsCanNameTheCloseButtonByItsPath) {
  ads->ShowVideoReward(GameConstant::ADS_HEART, {}, nullptr);
  // The advert has to be up before the lookups. While it is hidden the button is not found, and
  // two nulls would compare equal.
  Frames(1);
  EXPECT_EQ(rh::FindClickable("ad-screen/button-close"), rh::FindClickable("button-close"));
}

TEST_F(AdsScreenTest, TheBannerStripShowsAtTheBottomWhenAScreenAsksForIt) {
  MainModel::showAdBanner = true;
  ads->LoadBaner();
  Frames(1);
  EXPECT_FALSE(screen->banner()->activeInHierarchy()) << "hidden once loaded";
  ads->ShowBanner();
  Frames(1);
  ASSERT_TRUE(screen->banner()->activeInHierarchy());
  const rh::GameObject* strip = screen->banner()->transform()->Find("banner")->gameObject();
  const std::optional<rh::Vec2> at = rh::ScreenPointOf(strip);
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 960, 1);
  // Screen y grows downwards, so a centre below 918 of 1080 is in the bottom part; x 960 is half
  // of 1920.
  EXPECT_GT(at->y, 1080 * 0.85f);
  ads->HideBanner();
  EXPECT_FALSE(screen->banner()->activeInHierarchy());
}

}  // namespace
