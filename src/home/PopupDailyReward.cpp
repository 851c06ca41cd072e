/*
 * Runs the daily-reward popup: opening it loads the saved day count and claim time, and
 * InitRewards then decides whether a reward is due and marks the days and buttons. A plain claim
 * pays at once, while a doubled one is paid when claimX2DailyRewardEvent arrives. Both pay row
 * m_count first and then call RecordClaim, which saves the day and redraws. dueCounted_ keeps
 * repeated redraws from advancing m_count twice for one reward.
 */
#include "home/PopupDailyReward.h"

#include "core/GameConstant.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "home/StoredNumber.h"
#include "platform/device/Clock.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(PopupDailyReward, RH_FIELD_REQUIRED(m_days), RH_FIELD_REQUIRED(m_buttonClaim),
                      RH_FIELD_REQUIRED(m_buttonClaimX2));
RH_UI_METHOD(PopupDailyReward, ClaimOnclick);
RH_UI_METHOD(PopupDailyReward, ClaimX2Onclick);
RH_UI_METHOD(PopupDailyReward, CloseOnclick);

namespace {
void ShowChild(rh::GameObject* day, const char* name, bool on) {
  if (rh::Transform* t = day ? day->transform()->Find(name) : nullptr) t->gameObject()->SetActive(on);
}
}  // namespace

void PopupDailyReward::OnEnable() {
  subs_.Add(MainController::claimX2DailyRewardEvent, this, &PopupDailyReward::OnClaimX2);
  Load();
  InitRewards();
}

void PopupDailyReward::OnDisable() { subs_.Clear(); }

void PopupDailyReward::Load() {
  dueCounted_ = false;
  m_count = rh::Prefs().GetInt(KEY_COUNT, -1, -1, S_REWARD_DAYS);
  m_time = StoredNumber::Read(KEY_TIME, 0);
}

// A missing time reads as 0, near the start of 1970, so the first reward is due at once. Calendar
// days are compared, not elapsed hours: a claim at 23:50 leaves the next one open at 00:10.
bool PopupDailyReward::HasReward() const {
  const double last = StoredNumber::Read(KEY_TIME, 0);
  const rh::LocalDateTime then = rh::Clock::ToLocal(last);
  const rh::LocalDateTime now = rh::Clock::NowLocal();
  return then.year != now.year || then.dayOfYear != now.dayOfYear;
}

bool PopupDailyReward::CanDouble() const { return m_count >= 0 && m_count < S_REWARD_DAYS; }

// With 2 saved and a reward due, m_count becomes 3: index 3 glows and 0 to 2 are checked. After
// the claim nothing is due, so index 3 keeps its glow and gains its check. The count stops at 7,
// one past the last row.
void PopupDailyReward::InitRewards() {
  const bool due = HasReward();
  if (due && !dueCounted_ && m_count < S_REWARD_DAYS) m_count += 1;  // saved with the claim; redone at the next opening otherwise
  dueCounted_ = due;
  for (size_t i = 0; i < m_days.size(); ++i) {
    rh::GameObject* day = m_days[i].get();
    const int index = static_cast<int>(i);
    ShowChild(day, "glow", index == m_count);
    ShowChild(day, "check", (index == m_count && !due) || index < m_count);
  }
  m_buttonClaim->interactable = due;
  m_buttonClaimX2->interactable = due && CanDouble();
}

// Skin rows ignore the ratio; row 6 with ratio 2 gives 20 hearts and 20000 coins.
void PopupDailyReward::ClaimReward(int ratio) {
  switch (m_count) {
    case 0: MainController::UpdateCoin(1000 * ratio); break;
    case 1: MainController::BuyCoinSkin(0, 2); break;
    case 2: MainController::UpdateHeart(5 * ratio, std::nullopt); break;
    case 3: MainController::UpdateCoin(5000 * ratio); break;
    case 4: MainController::BuyCoinSkin(0, 6); break;
    case 5: MainController::UpdateHeart(10 * ratio, std::nullopt); break;
    case 6:
      MainController::UpdateHeart(10 * ratio, std::nullopt);
      MainController::UpdateCoin(10000 * ratio);
      break;
    default: break;  // the table is used up
  }
}

// The time must be stored before InitRewards runs, because HasReward reads it back from the store;
// otherwise the reward would still count as due and m_count would move on again.
void PopupDailyReward::RecordClaim() {
  dueCounted_ = false;
  m_time = rh::Clock::NowUtc();
  rh::Prefs().SetInt(KEY_COUNT, m_count);
  StoredNumber::Write(KEY_TIME, m_time);
  rh::Prefs().Save();
  InitRewards();
}

void PopupDailyReward::ClaimOnclick() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  if (!HasReward()) return;
  if (!dueCounted_) InitRewards();  // the day turned while the popup stood open
  MainModel::Transaction claim;  // the reward and the day it was claimed, saved together
  ClaimReward(1);
  RecordClaim();
}

void PopupDailyReward::ClaimX2Onclick() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  if (!HasReward()) return;
  if (!dueCounted_) InitRewards();
  if (!CanDouble()) return;
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoReward(GameConstant::ADS_DAILY_REWARD_X2, {}, nullptr);
}

void PopupDailyReward::OnClaimX2() {
  MainModel::Transaction claim;
  ClaimReward(2);
  RecordClaim();
}

void PopupDailyReward::CloseOnclick() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  MainController::ClosePopup(PopupType::DailyReward);
}
