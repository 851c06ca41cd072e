// The daily reward: one claim per local calendar day along the seven-day table, doubled for
// an advert, the days' marks, and the saved count and time.
#include "home/HomeTestSupport.h"
#include "home/StoredNumber.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "services/AdsManager.h"

namespace hometest {
namespace {

// 2026-03-10 in a time zone two hours ahead of UTC.
constexpr int kOffset = 2 * 3600;
// Noon UTC less twelve hours is 00:00 UTC; two more hours back is 22:00 UTC on the 9th, which the
// offset turns into 00:00 on the 10th.
constexpr double kLocalMidnight = kNoon - 12 * 3600 - kOffset;  // 00:00 local on the 10th

class DailyRewardTest : public HomeTest {
 protected:
  // The base comes first because it installs a clock of its own and opens the scene; the clock
  // with the two-hour offset then replaces it, and the ads object joins the opened scene.
  void SetUp() override {
    HomeTest::SetUp();
    SetClock(kNoon, kOffset);
    AdsManager::s_grantDirectly = true;
    rh::GameObject::Create("ads")->AddComponent<AdsManager>();
  }
  // s_grantDirectly is static and outlives the fixture, so it goes back to the build's own setting
  // for the tests that follow.
  void TearDown() override {
    AdsManager::s_grantDirectly = rh::kDevShortcuts;
    HomeTest::TearDown();
  }
  // Shows the popup (hidden first if it was up), as opening it again would.
  void Reopen() {
    // The popup is built once, hidden, and then reused. Going from hidden to shown is what makes
    // it work out the day again, so setting it active while it is already up would not do.
    if (!daily) daily = BuildDaily();
    daily->gameObject()->SetActive(false);
    daily->gameObject()->SetActive(true);
  }
  // Calls the handlers directly instead of through the buttons, so a claim is tried even while its
  // button is not interactable and the handler itself has to refuse.
  void Claim(bool doubled = false) { doubled ? daily->ClaimX2Onclick() : daily->ClaimOnclick(); }
  // Per day: "G" glow, "C" check, "GC" both, "." neither.
  std::string Marks() const {
    // Makes one string for the whole row, such as "C G . . . . ." for day 0 taken and day 1 due.
    // The last space is removed, which needs at least one day in the list.
    std::string out;
    for (const auto& d : daily->m_days) {
      rh::Transform* t = d.get()->transform();
      const bool g = t->Find("glow")->gameObject()->activeSelf(), c = t->Find("check")->gameObject()->activeSelf();
      out += g && c ? "GC" : g ? "G" : c ? "C" : ".";
      out += ' ';
    }
    out.pop_back();
    return out;
  }
  bool ClaimActive() const { return daily->m_buttonClaim->interactable; }
  bool X2Active() const { return daily->m_buttonClaimX2->interactable; }
  void NextDay() { AdvanceClock(24 * 3600); }
  PopupDailyReward* daily = nullptr;
};

TEST_F(DailyRewardTest, AFreshProfileOffersTheFirstDay) {
  Reopen();
  EXPECT_EQ(daily->m_count, 0);
  EXPECT_TRUE(daily->HasReward());
  EXPECT_EQ(Marks(), "G . . . . . .");
  EXPECT_TRUE(ClaimActive());
  EXPECT_TRUE(X2Active());
}

// Walks the whole table twice, first plain and then doubled, one local day per claim. Coins and
// hearts double; the skins on days 1 and 4 stay single in both lists.
TEST_F(DailyRewardTest, EveryRowPaysItsRewardPlainOrDoubled) {
  struct Row {
    int coins, hearts;
    std::vector<int> skins;
  };
  const Row plain[] = {{1000, 0, {}}, {0, 0, {2}}, {0, 5, {}}, {5000, 0, {}}, {0, 0, {6}}, {0, 10, {}}, {10000, 10, {}}};
  const Row doubled[] = {{2000, 0, {}}, {0, 0, {2}},  {0, 10, {}}, {10000, 0, {}},
                         {0, 0, {6}},   {0, 20, {}}, {20000, 20, {}}};
  for (bool x2 : {false, true}) {
    MainModel::totalCoin = MainModel::totalHeart = 0;
    MainModel::unlockSkins = {1};
    // Without this the doubled round would carry on from the seven claims of the plain one instead
    // of starting at day 0.
    rh::Prefs().DeleteKey(PopupDailyReward::KEY_COUNT);
    rh::Prefs().DeleteKey(PopupDailyReward::KEY_TIME);
    for (int day = 0; day < 7; ++day) {
      // Totals run on from day to day, so each row is checked by its difference. The skins gained
      // are the tail of unlockSkins past its old length: with {1} owned before, day 1 leaves {2}
      // as the tail.
      const int coins = MainModel::totalCoin, hearts = MainModel::totalHeart;
      const size_t owned = MainModel::unlockSkins.size();
      Reopen();
      ASSERT_EQ(daily->m_count, day);
      Claim(x2);
      const Row& want = (x2 ? doubled : plain)[day];
      EXPECT_EQ(MainModel::totalCoin - coins, want.coins) << "day " << day << (x2 ? " doubled" : "");
      EXPECT_EQ(MainModel::totalHeart - hearts, want.hearts) << "day " << day << (x2 ? " doubled" : "");
      EXPECT_EQ(std::vector<int>(MainModel::unlockSkins.begin() + static_cast<long>(owned), MainModel::unlockSkins.end()),
                want.skins)
          << "day " << day << (x2 ? " doubled" : "") << ": a skin once, never twice";
      // The stored count is the index of the last day claimed, not how many were claimed: after
      // the first claim it is 0, and the next day's opening turns it into 1.
      EXPECT_EQ(rh::Prefs().GetInt(PopupDailyReward::KEY_COUNT), day);
      NextDay();
    }
  }
}

TEST_F(DailyRewardTest, AfterTheClaimTheDayIsMarkedAndNothingMoreIsDueThatDay) {
  Reopen();
  Claim();
  EXPECT_EQ(Marks(), "GC . . . . . .");
  EXPECT_FALSE(ClaimActive());
  EXPECT_FALSE(X2Active());
  const int coins = MainModel::totalCoin;
  // Both buttons are off by now, but these calls skip the buttons, so it is the claim code that
  // must pay nothing.
  Claim();
  Claim(true);
  EXPECT_EQ(MainModel::totalCoin, coins) << "nothing more today";
  Reopen();
  EXPECT_EQ(Marks(), "GC . . . . . .") << "the same when opened again";
  EXPECT_FALSE(rh::Prefs().HasPendingChanges()) << "the claim was saved at once";
}

TEST_F(DailyRewardTest, ANewLocalDayStartsAtLocalMidnight) {
  // Claim at 23:59 local, then 00:01 local: two calendar days, two minutes apart.
  clock->Set(kLocalMidnight + 24 * 3600 - 60);
  Reopen();
  Claim();
  EXPECT_FALSE(daily->HasReward());
  // 24 hours after local midnight on the 10th is 00:00 on the 11th, so this is 23:59:59 on the day
  // of the claim.
  clock->Set(kLocalMidnight + 24 * 3600 - 1);
  EXPECT_FALSE(daily->HasReward()) << "one second before midnight";
  clock->Set(kLocalMidnight + 24 * 3600 + 60);
  EXPECT_TRUE(daily->HasReward()) << "a minute past local midnight";
  Reopen();
  EXPECT_EQ(daily->m_count, 1);
  // The stored 0 and a new local day give count 1: day 0 keeps its check without the glow, and the
  // glow moves to day 1.
  EXPECT_EQ(Marks(), "C G . . . . .");
  Claim();
  EXPECT_EQ(MainModel::unlockSkins.back(), 2);
}

TEST_F(DailyRewardTest, TheDayIsTheLocalDayNotTheUtcDay) {
  // 23:30 UTC on the 9th is 01:30 on the 10th locally: the same local day as noon UTC.
  clock->Set(kNoon - 12.5 * 3600);
  Reopen();
  Claim();
  clock->Set(kNoon);
  EXPECT_FALSE(daily->HasReward()) << "a UTC date would already call this a new day";
}

TEST_F(DailyRewardTest, MissedDaysAreNotCaughtUpAndDoNotResetTheProgress) {
  Reopen();
  Claim();
  // Five days pass, yet the count moves from 0 to 1: a gap of whatever length counts as one step,
  // neither five nor a restart.
  AdvanceClock(5 * 24 * 3600);
  Reopen();
  EXPECT_EQ(daily->m_count, 1);
}

TEST_F(DailyRewardTest, ClosingWithoutClaimingKeepsTheRewardDue) {
  Reopen();
  Claim();
  NextDay();
  Reopen();
  ASSERT_EQ(daily->m_count, 1);
  Reopen();  // closed and opened again without a claim
  EXPECT_EQ(daily->m_count, 1) << "counted in once, not twice";
  // Opening moves the count on in memory alone; the store keeps 0 until a claim. That is why a
  // second opening works out 0 + 1 again and not 2.
  EXPECT_EQ(rh::Prefs().GetInt(PopupDailyReward::KEY_COUNT), 0);
}

TEST_F(DailyRewardTest, TheDayTurningWhileThePopupStandsOpenClaimsTheNextDay) {
  clock->Set(kLocalMidnight + 24 * 3600 - 60);
  Reopen();
  Claim();  // day 0 at 23:59
  clock->Set(kLocalMidnight + 24 * 3600 + 60);
  // No hiding and showing comes between the two claims, so the popup has to notice the new day
  // inside the claim itself. The total of 1000 below shows that day 0 paid once.
  Claim();  // 00:01, the popup never closed
  EXPECT_EQ(MainModel::unlockSkins.back(), 2) << "day 1's skin, not day 0's coins again";
  EXPECT_EQ(MainModel::totalCoin, 1000);
}

TEST_F(DailyRewardTest, AfterTheSeventhClaimDaysAreMarkedButNoAdvertIsOffered) {
  // Six is the index of the seventh day, claimed 24 hours ago, so opening moves the count to 7,
  // one past the end of the table.
  rh::Prefs().SetInt(PopupDailyReward::KEY_COUNT, 6);
  rh::Prefs().SetString(PopupDailyReward::KEY_TIME, StoredNumber::Format(kNoon - 24 * 3600));
  Reopen();
  EXPECT_EQ(Marks(), "C C C C C C C") << "no day glows once all seven are taken";
  EXPECT_TRUE(ClaimActive());
  EXPECT_FALSE(X2Active()) << "nothing left to double";
  const int coins = MainModel::totalCoin, hearts = MainModel::totalHeart;
  Claim(true);
  EXPECT_EQ(rh::Prefs().GetInt(PopupDailyReward::KEY_COUNT), 6) << "the advert claim does nothing";
  EXPECT_TRUE(daily->HasReward());
  // The plain claim still goes through: it pays nothing, but it stores 7 and the time, so the
  // reward is no longer due today.
  Claim();
  EXPECT_EQ(MainModel::totalCoin, coins);
  EXPECT_EQ(MainModel::totalHeart, hearts);
  EXPECT_EQ(rh::Prefs().GetInt(PopupDailyReward::KEY_COUNT), 7);
  EXPECT_FALSE(daily->HasReward());
  EXPECT_FALSE(ClaimActive());
}

TEST_F(DailyRewardTest, TheClaimTimeIsStoredAsLocaleFreeText) {
  // A quarter of a second has an exact binary value, so the expected text can be compared digit by
  // digit, with a point as its decimal mark.
  clock->Set(kNoon + 0.25);
  Reopen();
  Claim();
  EXPECT_EQ(rh::Prefs().GetString(PopupDailyReward::KEY_TIME), "1773144000.25");
}

TEST_F(DailyRewardTest, HasRewardReadsTheStoreBeforeThePopupWasEverShown) {
  rh::Prefs().SetInt(PopupDailyReward::KEY_COUNT, 2);
  rh::Prefs().SetString(PopupDailyReward::KEY_TIME, StoredNumber::Format(kNoon - 3600));
  // HasReward has to read the saved time itself here. An hour before noon UTC is 13:00 local on
  // the same day, not due; thirty hours before is 08:00 local on the 9th, due.
  daily = BuildDaily();  // hidden: never shown, nothing loaded
  EXPECT_FALSE(daily->HasReward()) << "claimed an hour ago";
  rh::Prefs().SetString(PopupDailyReward::KEY_TIME, StoredNumber::Format(kNoon - 30 * 3600));
  EXPECT_TRUE(daily->HasReward());
}

TEST_F(DailyRewardTest, StoredTimesOfOtherLocalesAndDamagedOnesAreReadSafely) {
  const struct {
    const char* stored;
    bool due;
  } cases[] = {
      {"1773140400", false},    // 11:00 UTC today
      {"1773140400.5", false},
      {"1773140400,5", false},  // written where the decimal mark is a comma
      {"1,773,140,400", true},  // not a number we wrote: read as never claimed
      {"yesterday", true},
      {"", true},
  };
  // The popup stays hidden through the loop, so each row's text is read from the store by
  // HasReward. Text that can't be read as a time counts as never claimed, which makes the reward
  // due.
  daily = BuildDaily();
  for (const auto& c : cases) {
    rh::Prefs().SetString(PopupDailyReward::KEY_TIME, c.stored);
    EXPECT_EQ(daily->HasReward(), c.due) << '"' << c.stored << '"';
  }
}

TEST_F(DailyRewardTest, TheCloseButtonAsksTheManagerToClose) {
  PopupManager* manager = BuildPopups({});
  daily = BuildDaily();
  // BuildPopups got an empty list and left this field unset, so the daily popup is put in by hand.
  // The manager then opens and closes this very object.
  manager->m_dailyReward = rh::Ref<rh::GameObject>(daily->gameObject());
  MainController::OpenPopup(PopupType::DailyReward);
  // Opening and closing are given 0.3 s each, since the popup need not change within the call.
  Seconds(0.3f);
  ASSERT_TRUE(daily->gameObject()->activeSelf());
  daily->CloseOnclick();
  Seconds(0.3f);
  EXPECT_FALSE(daily->gameObject()->activeSelf());
}

}  // namespace
}  // namespace hometest
