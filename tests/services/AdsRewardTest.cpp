// What each placement grants after a watched advert, and what a payload of the wrong kind
// or an unknown placement grants (nothing; the follow-up still runs).
#include <functional>
#include <map>

#include "AdsTestSupport.h"
#include "core/GameConstant.h"
#include "core/MainModel.h"
#include "play/GameController.h"

namespace {

using G = GameConstant;

// Checks rewards by comparing snapshots of the player's state: Now copies the MainModel values
// into a Profile, a table row says how they should change, and the two are compared after a
// watched advert. The fixture puts the model into a known state first, then creates the facade and
// drops the hub events raised so far. Watch plays a full advert and tells whether the follow-up
// ran. The wrong-kind and unknown-placement tests use the same snapshot to show that nothing
// moved.
struct Profile {
  int coin = 0, heart = 0, levelCoin = 0, keys = 0, skin = 0, mapLevel = 0;
  std::vector<int> unlocked;
  bool operator==(const Profile&) const = default;
};

// GoogleTest finds this by its name and signature and uses it for failure messages. The skins are
// printed as a count, not as ids.
void PrintTo(const Profile& p, std::ostream* os) {
  *os << "{coin " << p.coin << ", heart " << p.heart << ", levelCoin " << p.levelCoin << ", keys " << p.keys
      << ", skin " << p.skin << ", mapLevel " << p.mapLevel << ", unlocked " << p.unlocked.size() << "}";
}

// The values are matched to Profile's fields by position, so this order must follow the
// declaration. Most are plain ints, and two swapped ones would still compile.
Profile Now() {
  return {MainModel::totalCoin, MainModel::totalHeart, MainModel::levelCoin, MainModel::keyQuantity,
          MainModel::currentSkin, MainModel::GetMapLevel(), MainModel::unlockSkins};
}

class AdsRewardTest : public adstest::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ResetProfile();
    ads = CreateAds();
    hub.Take();
  }
  // Gives known starting values for the expected events. From 1000 coins a reward of 300 must
  // report updateCoinEvent(1300), and from 2 hearts a reward of 2 must report
  // updateHeartEvent(4,null).
  static void ResetProfile() {
    MainModel::totalCoin = 1000;
    MainModel::totalHeart = 2;
    MainModel::levelCoin = 4;
    MainModel::keyQuantity = 1;
    MainModel::currentSkin = 1;
    MainModel::unlockSkins = {1};
    MainModel::SaveMapLevel(6);  // playing map level 7
    // The revive row expects this point back in its event, as [3,4].
    MainModel::savePoint = rh::Vec2{3, 4};
    MainModel::levelResult = LevelResult{true, 7, 7, 900, 20, 0};
  }
  // Asks for the advert, watches it to the end; true when the follow-up ran.
  bool Watch(const std::string& placement, const AdsPayload& payload) {
    // The follow-up writes to this local by reference, which works because Watched delivers the
    // SDK's events before it returns.
    bool followed = false;
    ads->ShowVideoReward(placement, payload, [&] { followed = true; });
    sdk->Watched();
    return followed;
  }
  AdsManager* ads = nullptr;
};

TEST_F(AdsRewardTest, EveryPlacementGrantsItsRewardThenRunsTheFollowUp) {
  const BoostDamageItem damage{150, 2, false};
  const BoostHealthItem health{120, 3, false};
  struct Case {
    const char* placement;
    AdsPayload payload;
    std::vector<std::string> events;        // hub events raised by the reward, in order
    // Applied to the expected snapshot and not to MainModel, so the game's state moves through the
    // facade alone.
    std::function<void(Profile&)> changes;  // what the reward does to the profile
  };
  // Event arguments are amounts in some rows and new totals in others: the 500-coin row expects
  // bonusCoinEvent(500), while the 250-coin shop row expects updateCoinEvent(1250). An empty
  // events list means the reward must change the model without raising any recorded event.
  const Case cases[] = {
      {G::ADS_HEART, {}, {"bonusHeartEvent(1)"}, [](Profile& p) { p.heart += 1; }},
      {G::ADS_COINS_500, {}, {"bonusCoinEvent(500)"}, [](Profile& p) { p.coin += 500; }},
      {G::ADS_DAILY_REWARD_X2, {}, {"claimX2DailyRewardEvent()"}, [](Profile&) {}},
      {G::ADS_TRY_SKIN, 7, {"changeSkinEvent(1,7)", "updateStoreSkinEvent(7)"}, [](Profile& p) { p.skin = 7; }},
      {G::ADS_GET_SKIN, 9, {"updateCoinEvent(1000)", "updateStoreSkinEvent(9)"},
       [](Profile& p) { p.unlocked.push_back(9); }},
      {G::ADS_RIVIVE, {}, {"updateHealthEvent(1)", "loadSavePointEvent([3,4])"}, [](Profile&) {}},
      {G::ADS_SKIP_LEVEL, {}, {}, [](Profile& p) { p.mapLevel += 1; }},
      {G::ADS_X2_LEVEL_REWARD, {}, {"bonusCoinEvent(20)", "resetUiEvent()"}, [](Profile& p) { p.coin += 40; }},
      {G::ADS_GAME_HEART, 2, {"updateHeartEvent(4,null)"}, [](Profile& p) { p.heart += 2; }},
      {G::ADS_GAME_COIN, 3, {}, [](Profile& p) { p.levelCoin += 3; }},
      {G::ADS_GAME_MAGNET, {}, {"activeMagnetEvent()"}, [](Profile&) {}},
      {G::ADS_GAME_BOOST_DAMAGE, BoostItem{damage},
       {R"(useBoostItemEvent({"kind":"damage","price":150,"ratio":2,"active":false}))"}, [](Profile&) {}},
      {G::ADS_GAME_BOOST_HEALTH, BoostItem{health},
       {R"(useBoostItemEvent({"kind":"health","price":120,"ratio":3,"active":false}))"}, [](Profile&) {}},
      {G::ADS_GAME_TRY_SKIN, 5, {"changeSkinEvent(1,5)", "updateStoreSkinEvent(5)"}, [](Profile& p) { p.skin = 5; }},
      {G::ADS_LUCKY_SPIN, {}, {"doLuckySpinRequestEvent()"}, [](Profile&) {}},
      {G::ADS_HEART_ONLY, 2, {"updateHeartEvent(4,null)"}, [](Profile& p) { p.heart += 2; }},
      {G::ADS_COIN_ONLY, 300, {"updateCoinEvent(1300)"}, [](Profile& p) { p.coin += 300; }},
      {G::ADS_COIN_HEART, std::map<std::string, int>{{"coin", 500}, {"heart", 2}},
       {"updateCoinEvent(1500)", "updateHeartEvent(4,null)"}, [](Profile& p) { p.coin += 500, p.heart += 2; }},
      {G::ADS_GET_KEY_TREASURE, {}, {"updateKeyTreasureEvent()"}, [](Profile& p) { p.keys += 3; }},
      {G::ADS_SPECIAL_SHOP_BUY_SKIN, 11, {"updateCoinEvent(1000)", "updateStoreSkinEvent(11)"},
       [](Profile& p) { p.unlocked.push_back(11); }},
      {G::ADS_SPECIAL_SHOP_BUY_COIN, 250, {"updateCoinEvent(1250)"}, [](Profile& p) { p.coin += 250; }},
      {G::ADS_UNLOCK_THEME, {}, {"unlockThemeEvent()"}, [](Profile&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    ResetProfile();
    Profile expected = Now();
    c.changes(expected);
    bool sawReward = false;
    // The comparison is made inside the follow-up, at the moment it runs. A follow-up called
    // before the grant would leave sawReward false even though the final state came out right.
    ads->ShowVideoReward(c.placement, c.payload, [&] { sawReward = Now() == expected; });
    sdk->Watched();
    EXPECT_TRUE(sawReward) << "the follow-up runs after the reward was granted";
    // Checked again afterwards, so a second grant made after the follow-up would show.
    EXPECT_EQ(Now(), expected);
    // Granted also empties the hub's record, so the next row starts with no events.
    EXPECT_EQ(Granted(), c.events);
  }
}

TEST_F(AdsRewardTest, TheInLevelCoinOfferCountsInTheRunAndPaysFiveToOneAtTheGoal) {
  // Starts the run's coin count at zero. ResetProfile left it at 4, and without this the advert's
  // 3 coins would give 7.
  MainModel::InitGameInfo();
  EXPECT_TRUE(Watch(G::ADS_GAME_COIN, 3));
  EXPECT_EQ(MainModel::levelCoin, 3);
  // Read after the advert, so the difference below is the goal's payout alone: 3 coins times 5 is
  // 15.
  const int before = MainModel::totalCoin;
  GameController::CompleteLevel();
  EXPECT_EQ(MainModel::totalCoin - before, 15);
}

TEST_F(AdsRewardTest, APayloadOfTheWrongKindGrantsNothingButTheFollowUpRuns) {
  struct Case {
    const char* placement;
    AdsPayload payload;
  };
  // Wrong covers more than the type: a boost of the other kind, an empty boost, a map without its
  // "heart" entry, and a value given to a placement that takes none. The map with 500 coins but no
  // hearts must not pay the coins either, so the payload is judged whole before anything is
  // granted.
  const Case cases[] = {
      {G::ADS_GAME_BOOST_DAMAGE, BoostItem{BoostHealthItem{120, 3, false}}},
      {G::ADS_GAME_BOOST_HEALTH, BoostItem{BoostDamageItem{150, 2, false}}},
      {G::ADS_GAME_BOOST_DAMAGE, BoostItem{}},
      {G::ADS_GAME_BOOST_DAMAGE, {}},
      {G::ADS_TRY_SKIN, std::string("7")},
      {G::ADS_GET_SKIN, {}},
      {G::ADS_GAME_COIN, std::map<std::string, int>{{"coin", 3}}},
      {G::ADS_COIN_HEART, std::map<std::string, int>{{"coin", 500}}},
      {G::ADS_COIN_HEART, 500},
      {G::ADS_HEART, 1},
      {G::ADS_GAME_BOOST_HEALTH, BoostDamageItem{150, 2, false}},  // a bare boost converts too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    // Taken without a reset, since no row may change the profile.
    const Profile before = Now();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Watch(c.placement, c.payload));
    // Ends the capture begun above. GoogleTest allows one stderr capture at a time, so this has to
    // happen before the next row starts another.
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Granted(), std::vector<std::string>{});
    // The warning has to name the placement, so that the faulty caller can be found from the log.
    EXPECT_NE(warning.find(c.placement), std::string::npos) << warning;
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << "one line: " << warning;
  }
}

TEST_F(AdsRewardTest, AnUnknownPlacementGrantsNothingButItsFollowUpRunsAfterARewardedClose) {
  const Profile before = Now();
  EXPECT_TRUE(Watch("ads-mystery-box", 5));
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(Granted(), std::vector<std::string>{});
}

TEST_F(AdsRewardTest, DevelopmentBuildsGrantAtOnceWithoutAnAdvert) {
  // Set after the facade was created, so it has to be looked at when a request is made. The base
  // TearDown puts the build's own value back.
  AdsManager::s_grantDirectly = true;
  bool followed = false;
  ads->ShowVideoReward(G::ADS_COINS_500, {}, [&] { followed = true; });
  // No SDK event has been sent, so the follow-up ran inside ShowVideoReward itself.
  EXPECT_TRUE(followed);
  EXPECT_EQ(MainModel::totalCoin, 1500);
  EXPECT_EQ(sdk->Count("show"), 0);
  // Take is used instead of Granted because Granted strips the veil's events, which are what must
  // be absent here.
  EXPECT_EQ(hub.Take(), std::vector<std::string>{"bonusCoinEvent(500)"}) << "no loading veil either";
}

}  // namespace
