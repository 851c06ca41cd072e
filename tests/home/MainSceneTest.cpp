// The home screen in the headless engine: the first visit, the result of a won or lost
// level, the coin shower and counter, the bonus notices, the no-video notice, Play and the
// buttons.
#include <algorithm>

#include "core/GameUtils.h"
#include "home/HomeTestSupport.h"
#include "platform/render/IrisMask.h"
#include "platform/services/AdMediationService.h"
#include "platform/ui/Slider.h"
#include "services/AdsManager.h"

namespace hometest {
namespace {

class MainSceneTest : public HomeTest {
 protected:
  // The profile after a won level: the run's coins credited five to one, "map-level" saved.
  void WonLevel(int playedMapLevel, int coin, int oldCoin = 100) {
    MainModel::SaveMapLevel(playedMapLevel);
    MainModel::totalCoin = oldCoin + coin * 5;
    MainModel::levelResult = LevelResult{true, playedMapLevel + 1, playedMapLevel, oldCoin, coin, 0};
  }
  int ShowerCoins() const {
    rh::GameObject* holder = Find("holder");
    int n = 0;
    for (const auto& c : holder->children())
      if (c->name() == "coin" && c->activeSelf() && !c->isDestroyed()) ++n;
    return n;
  }
};

TEST_F(MainSceneTest, AFreshProfileShowsTheTotalsWithoutResultOrLabel) {
  MainModel::totalCoin = 1234567;
  MainModel::totalHeart = 3;
  BuildHome();
  EXPECT_EQ(TextOf("main/coin"), "1,234,567");
  EXPECT_EQ(TextOf("main/heart"), "3");
  EXPECT_FALSE(Active("main/level-frame")) << "map level 0 hides the label";
  EXPECT_TRUE(Active("main/button-play"));
  EXPECT_FALSE(Active("complete"));
  EXPECT_FALSE(Active("fail"));
  EXPECT_TRUE(Active("main/skins"));
  EXPECT_EQ(Music(), "music-main");
  EXPECT_FALSE(Active("main/button-decor")) << "decoration is off by default";
}

TEST_F(MainSceneTest, TheLabelFollowsTheMapLevelOnAFirstVisit) {
  const std::pair<int, const char*> cases[] = {{0, "Complete Tutorial"}, {4, "Level 4"}};
  for (auto [saved, label] : cases) {
    MainModel::SaveMapLevel(saved);
    BuildHome();
    EXPECT_EQ(TextOf("main/level-frame/level"), label);
    EXPECT_TRUE(Active("main/level-frame"));
    rh::Destroy(home);
    Frames(1);
  }
}

TEST_F(MainSceneTest, WinningTheTutorialOffersTheFreeDoubleWithTheHandAndNoDecline) {
  MainModel::timeDelayNothanks = 1500;
  WonLevel(0, 4);
  BuildHome();
  EXPECT_FALSE(Active("main/button-play"));
  EXPECT_TRUE(Active("complete"));
  EXPECT_FALSE(Active("main/skins"));
  EXPECT_TRUE(Active("complete/button-x2-reward"));
  EXPECT_TRUE(Active("complete/button-x2-reward/hand"));
  EXPECT_FALSE(Active("complete/button-x2-reward-ads"));
  EXPECT_EQ(TextOf("main/level-frame/level"), "Complete Tutorial");
  EXPECT_EQ(TextOf("complete/level-reward/text-level-value"), "20");
  EXPECT_EQ(Sounds().front(), "victory");
  Seconds(5);
  EXPECT_FALSE(Active("complete/text-nothanks")) << "the tutorial has no way round the free double";
  EXPECT_TRUE(Active("main/skins")) << "back after four seconds";
  EXPECT_EQ(Music(), "music-main");

  scene->X2FreeLevelRewardOnclick();
  EXPECT_EQ(MainModel::totalCoin, 100 + 20 + 8) << "the run's coins twice more";
  EXPECT_TRUE(Active("main/button-play"));
  EXPECT_FALSE(Active("complete/button-x2-reward"));
}

TEST_F(MainSceneTest, AboveTheThresholdTheDoubleNeedsAnAdvertAndTheDeclineComesLater) {
  MainModel::timeDelayNothanks = 2500;
  WonLevel(5, 12);
  BuildHome();
  EXPECT_TRUE(Active("complete/button-x2-reward-ads"));
  EXPECT_FALSE(Active("complete/button-x2-reward"));
  EXPECT_EQ(TextOf("main/level-frame/level"), "Level 5");
  Seconds(2.3f);
  EXPECT_FALSE(Active("complete/text-nothanks"));
  Seconds(0.4f);
  EXPECT_TRUE(Active("complete/text-nothanks"));

  scene->OnResetUi();  // the decline control
  EXPECT_FALSE(Active("complete/text-nothanks"));
  EXPECT_FALSE(Active("complete/button-x2-reward-ads"));
  EXPECT_TRUE(Active("main/button-play"));
  EXPECT_EQ(MainModel::totalCoin, 100 + 60) << "declining gives nothing";
}

TEST_F(MainSceneTest, TakingTheDoubleBeforeTheDeclineShowsKeepsTheDeclineAway) {
  MainModel::timeDelayNothanks = 1000;
  WonLevel(2, 5);
  BuildHome();
  Seconds(0.5f);
  scene->X2FreeLevelRewardOnclick();
  Seconds(1);
  EXPECT_FALSE(Active("complete/text-nothanks"));
}

TEST_F(MainSceneTest, ALostLevelIsSadThenTheMusicAndSkinPanelReturn) {
  MainModel::SaveMapLevel(2);
  MainModel::totalCoin = 40;
  MainModel::levelResult = LevelResult{false, 3, 3, 40, 0, 0};
  BuildHome();
  EXPECT_TRUE(Active("fail"));
  EXPECT_FALSE(Active("complete"));
  EXPECT_FALSE(Active("main/button-play"));
  EXPECT_EQ(Sounds().front(), "gameover");
  EXPECT_EQ(Music(), "");
  auto* ball = Find("ball")->GetComponent<rh::SkeletonGraphic>();
  EXPECT_EQ(ball->animationState()->GetCurrent(0)->animationName(), "4_sad");
  Seconds(3.6f);
  EXPECT_EQ(Music(), "music-main");
  Seconds(10);
  EXPECT_EQ(ball->animationState()->GetCurrent(0)->animationName(), "4_sad") << "kept for the whole visit";
}

TEST_F(MainSceneTest, TheCoinShowerShowsOneCoinPerPickedCoinUpToTwentyThenCountsUp) {
  const struct {
    int coin;
    int shower;
    const char* reward;
  } cases[] = {{0, 0, "0"}, {3, 3, "15"}, {35, 20, "175"}};
  for (const auto& c : cases) {
    WonLevel(3, c.coin, 1000);
    BuildHome();
    EXPECT_EQ(TextOf("complete/level-reward/text-level-value"), c.reward);
    EXPECT_EQ(TextOf("main/coin"), "1,000") << "the counter starts at the old balance";
    int most = 0;
    bool rained = false;
    for (int f = 0; f < 90; ++f) {
      most = std::max(most, ShowerCoins());
      rained = rained || Playing("rain-coin") > 0;
      Frames(1);
    }
    EXPECT_EQ(most, c.shower) << c.coin;
    EXPECT_EQ(rained, c.coin > 0) << c.coin;
    Seconds(3);
    EXPECT_EQ(ShowerCoins(), 0) << "every coin flew to the counter";
    EXPECT_EQ(Playing("rain-coin"), 0) << "the rain stops";
    // A pick-up sound as the coins land (the sound service spaces them 0.1 s apart).
    EXPECT_EQ(Playing("collect-coin") > 0, c.shower > 0);
    EXPECT_EQ(TextOf("main/coin"), GameUtils::CoinToString(c.coin ? 1000 + 5 * c.coin : 1000))
        << "counted up to the new balance, or left at the old one without a shower";
    rh::Destroy(home);
    Frames(1);
  }
}

}  // namespace
}  // namespace hometest
