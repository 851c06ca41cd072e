// The home screen's number rules: level label, boss bar, double-reward offer, coin shower,
// follow-ups of a won level and the countdown text.
#include <gtest/gtest.h>

#include "core/GameTest.h"
#include "core/MainModel.h"
#include "home/HomeRules.h"
#include "platform/render/Sprites.h"

namespace {

using FollowUp = HomeRules::FollowUp;

// Map level 1 is the tutorial and has a text of its own; the others show one less than their map
// level, so 5 reads "Level 4". Level 0 still gets a text, but its frame is hidden.
TEST(HomeRulesTest, LevelLabelCountsFromTheFirstLevelAfterTheTutorial) {
  const struct {
    int mapLevel;
    const char* label;
    bool frame;
  } cases[] = {{0, "Level -1", false}, {1, "Complete Tutorial", true}, {2, "Level 1", true}, {5, "Level 4", true},
               {120, "Level 119", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(HomeRules::LevelLabel(c.mapLevel), c.label) << c.mapLevel;
    EXPECT_EQ(HomeRules::ShowLevelFrame(c.mapLevel), c.frame) << c.mapLevel;
  }
}

// The rows follow span = next - last - 1 and to = (mapLevel - last - 1) / span, with from one step
// lower and not below 0. For 13, 13, 6 the span is 6, to is 6/6 and from is 5/6. A span of 0 can't
// be divided by, so it is shown full and still.
TEST(HomeRulesTest, BossBarFillsBetweenTheTwoBossesAndIsFullWithNoLevelBetweenThem) {
  const struct {
    int mapLevel, next, last;
    float from, to;
    bool animate;
  } cases[] = {
      {3, 6, 0, 0.2f, 0.4f, true},   // span 5: two levels done, a third just now
      {6, 6, 0, 0.8f, 1.0f, true},   // at the boss itself
      {1, 6, 0, 0.0f, 0.0f, true},   // the first level: below the bar's start, held at 0
      {13, 13, 6, 0.8333333f, 1.0f, true},  // span 6, after a boss at 6
      {5, -1, 0, 0, 0, false},       // no boss ahead: empty, no animation
      {8, 8, 7, 1, 1, false},        // bosses side by side: span 0, shown full
      {1, 1, 0, 1, 1, false},        // a boss right after the first level
  };
  for (const auto& c : cases) {
    const HomeRules::BossBar b = HomeRules::BossBarFor(c.mapLevel, c.next, c.last);
    EXPECT_NEAR(b.from, c.from, 1e-5) << c.mapLevel << " " << c.next << " " << c.last;
    EXPECT_NEAR(b.to, c.to, 1e-5) << c.mapLevel << " " << c.next << " " << c.last;
    EXPECT_EQ(b.animate, c.animate) << c.mapLevel << " " << c.next << " " << c.last;
  }
}

TEST(HomeRulesTest, TheBossPortraitIsTheSpriteNamedLikeTheBossLevel) {
  // The sprite registry is shared by the whole process, so it is emptied before and after; other
  // tests would otherwise find these three names.
  rh::Sprites::Clear();
  for (const char* n : {"homeui/boss1", "homeui/boss2", "homeui/boss3"}) {
    rh::SpriteData d;
    d.name = n;
    d.rect = {0, 0, 10, 10};
    rh::Sprites::Add(d);
  }
  // The portraits carry the "homeui/" prefix while the boss level is passed without it, so the
  // match is on "homeui/" plus the level name. Names that match nothing fall back to the first
  // portrait, and an empty list gives a null sprite.
  const std::vector<rh::Sprite> portraits = {rh::Sprites::Find("homeui/boss1"), rh::Sprites::Find("homeui/boss2"),
                                             rh::Sprites::Find("homeui/boss3")};
  EXPECT_EQ(HomeRules::BossPortrait(portraits, "boss2")->name(), "homeui/boss2");
  EXPECT_EQ(HomeRules::BossPortrait(portraits, "boss9")->name(), "homeui/boss1") << "unknown boss: the first";
  EXPECT_EQ(HomeRules::BossPortrait(portraits, "")->name(), "homeui/boss1");
  EXPECT_EQ(HomeRules::BossPortrait({}, "boss2"), nullptr);
  rh::Sprites::Clear();
}

// Free means mapLevel <= threshold: 5 against 5 is free, 6 against 5 asks for an advert. The hand
// shows, and the decline goes away, just for map level 1 when it is free; with a threshold of 0
// the same level is an ordinary advert offer.
TEST(HomeRulesTest, DoubleRewardIsFreeUpToTheThresholdAndAnAdvertAboveIt) {
  const struct {
    int mapLevel;
    long long threshold;
    bool advert, free, hand, decline;
  } cases[] = {
      {1, 5, false, true, true, false},   // the tutorial: free, the hand points, no way round it
      {2, 5, false, true, false, true},
      {5, 5, false, true, false, true},   // at the threshold still free
      {6, 5, true, false, false, true},   // above it: an advert, and a decline
      {30, 5, true, false, false, true},
      {1, 0, true, false, false, true},   // a threshold of 0 asks an advert even for the tutorial
  };
  for (const auto& c : cases) {
    const HomeRules::X2Offer o = HomeRules::X2OfferFor(c.mapLevel, c.threshold);
    EXPECT_EQ(o.advert, c.advert) << c.mapLevel;
    EXPECT_EQ(o.free, c.free) << c.mapLevel;
    EXPECT_EQ(o.hand, c.hand) << c.mapLevel;
    EXPECT_EQ(o.decline, c.decline) << c.mapLevel;
  }
}

// The count is held between 0 and 20, so 35 coins give 20 and a negative number gives an empty
// shower.
TEST(HomeRulesTest, TheShowerHasOneCoinPerCoinPickedUpUpToTwenty) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {19, 19}, {20, 20}, {35, 20}, {-3, 0}};
  for (auto [coin, shower] : cases) EXPECT_EQ(HomeRules::ShowerCount(coin), shower) << coin;
}

// Fractions are cut off, so 59.99 shows 59 seconds, but a time within a hair of the next second
// counts as having reached it: 43199.9995 shows 12:00:00. Negative times show zero, and hours wrap
// at 24, so 90000 s, or 25 hours, shows 01:00:00.
TEST(HomeRulesTest, CountdownTextIsHoursMinutesSecondsRoundedDown) {
  const std::pair<double, const char*> cases[] = {
      {43200, "12:00:00"}, {43199.4, "11:59:59"}, {43199.9995, "12:00:00"}, {3661, "01:01:01"},
      {59.99, "00:00:59"}, {0, "00:00:00"},         {-5, "00:00:00"},        {90000, "01:00:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(HomeRules::CountdownText(seconds), text) << seconds;
}

// FollowUpsAfter reads MainModel's shared values and the saved map level besides the result it is
// given, so these cases need the game fixture.
class FollowUpTest : public test::GameTest {};

TEST_F(FollowUpTest, AWonLevelAsksForItsFollowUpsInOrder) {
  MainModel::LoadConfig(R"({"premium_skins":[{"id":1,"skin":2}],
                            "rescue_skins":[{"id":9,"skin":30,"level":4}]})");
  struct Case {
    const char* what;
    int savedMapLevel;  // "map-level": the last level done
    int keys;
    long long rateUs, luckySpin;
    std::vector<std::string> shop;
    LevelResult result;
    std::vector<FollowUp> expected;
  };
  // In each result the second value is the map level and the third the level-order index. A rateUs
  // of -1 matches no level. The rescue row has map level 5 and luckySpin 5 yet expects no spin,
  // since that is compared one level back. The last row has no DailyReward because its map level
  // is 5, not 4.
  const std::vector<Case> cases = {
      {"nothing to follow", 1, 0, -1, 5, {}, {true, 3, 2, 0, 4}, {}},
      {"a rescue skin won at level 4", 4, 0, -1, 5, {}, {true, 5, 4, 0, 4}, {FollowUp::UnlockSkin}},
      {"three keys", 1, 3, -1, 5, {}, {true, 3, 2, 0, 4}, {FollowUp::Treasure}},
      {"map level 4: daily reward", 2, 0, -1, 5, {}, {true, 4, 3, 0, 4}, {FollowUp::DailyReward}},
      {"rate us and lucky spin one level back", 6, 0, 6, 6, {}, {true, 7, 6, 0, 4},
       {FollowUp::RateUs, FollowUp::LuckySpinCountdown}},
      {"the shop by the level-order index", 8, 0, -1, 5, {"2", "5"}, {true, 9, 5, 0, 4}, {FollowUp::Shop}},
      {"the shop ignores the map level", 1, 0, -1, 5, {"5"}, {true, 5, 2, 0, 4}, {}},
      {"all at once, in order", 4, 4, 4, 4, {"4"}, {true, 5, 4, 0, 4},
       {FollowUp::UnlockSkin, FollowUp::Treasure, FollowUp::RateUs, FollowUp::LuckySpinCountdown, FollowUp::Shop}},
  };
  for (const Case& c : cases) {
    // All five inputs are set again for each case, so nothing is left over from the row before;
    // only the loaded skin config is common to them.
    MainModel::SaveMapLevel(c.savedMapLevel);
    MainModel::keyQuantity = c.keys;
    MainModel::levelShowPopupRateUs = c.rateUs;
    MainModel::levelShowLuckySpin = c.luckySpin;
    MainModel::levelsSpecialShop = c.shop;
    EXPECT_EQ(HomeRules::FollowUpsAfter(c.result), c.expected) << c.what;
  }
}

}  // namespace
