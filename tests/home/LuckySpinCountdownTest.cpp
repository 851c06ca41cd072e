// The home screen's countdown to a free lucky spin: twelve hours from running out of spins,
// measured by the device clock, one countdown at a time, and the spin saved before the
// countdown is forgotten.
#include <map>

#include "home/HomeRules.h"
#include "home/HomeTestSupport.h"
#include "home/LuckySpinTimer.h"
#include "home/StoredNumber.h"
#include "platform/prefs/PreferenceStore.h"

namespace hometest {
namespace {

class LuckySpinCountdownTest : public HomeTest {
 protected:
  void StoreStart(double utc) { rh::Prefs().SetString(LuckySpinTimer::KEY_START, StoredNumber::Format(utc)); }
  std::string Timer() const { return TextOf("main/spin-timer"); }
  bool Counting() const { return scene && scene->luckySpinCounting(); }
};

TEST_F(LuckySpinCountdownTest, AFreshProfileCountsDownTwelveHoursFromNow) {
  BuildHome();
  EXPECT_TRUE(Active("main/spin-timer"));
  EXPECT_EQ(Timer(), "12:00:00");
  EXPECT_EQ(rh::Prefs().GetString(LuckySpinTimer::KEY_START), "1773144000");
  EXPECT_EQ(rh::Prefs().GetString(LuckySpinTimer::KEY_LENGTH), "43200");
  EXPECT_FALSE(rh::Prefs().HasPendingChanges()) << "saved at once";
  Live(1.02f);
  EXPECT_EQ(Timer(), "11:59:59");
  Live(2);
  EXPECT_EQ(Timer(), "11:59:57");
}

TEST_F(LuckySpinCountdownTest, WithSpinsLeftThereIsNoTimer) {
  MainModel::spinQuatity = 1;
  BuildHome();
  EXPECT_FALSE(Active("main/spin-timer"));
  EXPECT_FALSE(Counting());
  EXPECT_FALSE(rh::Prefs().HasKey(LuckySpinTimer::KEY_START));
}

TEST_F(LuckySpinCountdownTest, TimeAwayFromTheHomeScreenCounts) {
  StoreStart(kNoon - 9 * 3600);  // three hours left
  BuildHome();
  EXPECT_EQ(Timer(), "03:00:00");
  rh::Destroy(home);
  Frames(1);
  AdvanceClock(3600);
  BuildHome();
  EXPECT_EQ(Timer(), "02:00:00");
}

TEST_F(LuckySpinCountdownTest, TimeInTheBackgroundCountsWhileTheScreenStaysOpen) {
  BuildHome();
  Live(2.02f);
  EXPECT_EQ(Timer(), "11:59:58");
  AdvanceClock(3600);  // the phone slept an hour; no frames ran
  Live(1.02f);
  EXPECT_EQ(Timer(), "10:59:57");
}

TEST_F(LuckySpinCountdownTest, AnExpiredCountdownGrantsItsSpinAtOnceAndForgetsItself) {
  StoreStart(kNoon - 13 * 3600);
  hub.WatchMainController();
  BuildHome();
  EXPECT_EQ(MainModel::spinQuatity, 1);
  EXPECT_EQ(rh::Prefs().GetInt("spin-quantity"), 1);
  EXPECT_FALSE(Active("main/spin-timer"));
  EXPECT_FALSE(rh::Prefs().HasKey(LuckySpinTimer::KEY_START));
  EXPECT_FALSE(rh::Prefs().HasKey(LuckySpinTimer::KEY_LENGTH));
  EXPECT_FALSE(Counting());
}

// Remembers what each save made durable.
class SnapshotPrefs : public rh::MemoryPreferenceStore {
 public:
  bool Flush() override {
    saved.push_back(values_);
    return MemoryPreferenceStore::Flush();
  }
  std::vector<std::map<std::string, Value>> saved;
};

TEST_F(LuckySpinCountdownTest, TheGrantedSpinIsSavedBeforeTheCountdownIsForgotten) {
  auto store = std::make_unique<SnapshotPrefs>();
  SnapshotPrefs* snapshots = store.get();
  rh::InstallPrefs(std::move(store));
  StoreStart(kNoon - 43190);  // ten seconds left
  BuildHome();
  Live(11);
  ASSERT_EQ(MainModel::spinQuatity, 1);
  // Whatever moment the app is killed at, the disk never holds neither the spin nor the
  // countdown that owes it.
  bool sawStart = false;
  for (const auto& disk : snapshots->saved) {
    const bool counting = disk.count(LuckySpinTimer::KEY_START) > 0;
    sawStart = sawStart || counting;
    const auto spin = disk.find("spin-quantity");
    const bool spinSaved = spin != disk.end() && std::get<int64_t>(spin->second) == 1;
    if (sawStart && !counting) {
      EXPECT_TRUE(spinSaved) << "the countdown was gone before its spin was saved";
    }
  }
  EXPECT_TRUE(sawStart);
  EXPECT_FALSE(snapshots->saved.back().count(LuckySpinTimer::KEY_START));
}

TEST_F(LuckySpinCountdownTest, OnlyOneCountdownRunsSoOnlyOneSpinIsGranted) {
  // Map level 6 reached with the lucky-spin level at 5 starts the countdown, and so does the
  // empty spin stock a moment later.
  MainModel::levelShowLuckySpin = 5;
  MainModel::SaveMapLevel(5);
  MainModel::levelResult = LevelResult{true, 6, 5, 0, 0, 0};
  StoreStart(kNoon - 43195);
  BuildHome();
  EXPECT_TRUE(Counting());
  scene->ScheduleLuckySpin();  // asked once more: still one
  Live(7);
  EXPECT_EQ(MainModel::spinQuatity, 1);
}

TEST_F(LuckySpinCountdownTest, AStartInTheFutureCountsAsNow) {
  StoreStart(kNoon + 36 * 3600);  // the clock was set back
  BuildHome();
  EXPECT_EQ(Timer(), "12:00:00") << "not 36 hours shown as 12";
  EXPECT_EQ(rh::Prefs().GetString(LuckySpinTimer::KEY_START), "1773144000");
}

TEST_F(LuckySpinCountdownTest, DamagedCountdownValuesStartAFreshCountdown) {
  rh::Prefs().SetString(LuckySpinTimer::KEY_START, "soon");
  rh::Prefs().SetString(LuckySpinTimer::KEY_LENGTH, "12h");
  BuildHome();
  EXPECT_EQ(Timer(), "12:00:00");
  EXPECT_EQ(rh::Prefs().GetString(LuckySpinTimer::KEY_START), "1773144000");
  EXPECT_EQ(rh::Prefs().GetString(LuckySpinTimer::KEY_LENGTH), "43200");
}

TEST_F(LuckySpinCountdownTest, SpendingTheLastSpinStartsTheNextCountdownFromThen) {
  MainModel::spinQuatity = 1;
  BuildHome();
  AdvanceClock(100);
  MainController::UpdateSpin(-1);
  EXPECT_TRUE(Active("main/spin-timer"));
  EXPECT_EQ(Timer(), "12:00:00");
  EXPECT_EQ(rh::Prefs().GetString(LuckySpinTimer::KEY_START), "1773144100");
}

}  // namespace
}  // namespace hometest
