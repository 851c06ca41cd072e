#pragma once
// The daily reward: one reward per local calendar day on which the player claims, along a
// seven-day table, doubled (skins excepted) for a rewarded advert. Missed days are neither
// caught up nor do they reset the progress. Once the seven rewards are taken a day can still
// be marked as claimed, but no advert is offered for it: there is nothing left to double.
//
// Saved: "daily-rewards-count" (the last day claimed, -1 before the first) and
// "daily-rewards-time" (when, in UTC seconds as locale-free text).
#include <vector>

#include "platform/event/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"

class PopupDailyReward : public rh::Component {
 public:
  RH_COMPONENT_TYPE(PopupDailyReward)

  static constexpr const char* KEY_COUNT = "daily-rewards-count";
  static constexpr const char* KEY_TIME = "daily-rewards-time";
  static constexpr int S_REWARD_DAYS = 7;  // rows of the reward table

  std::vector<rh::Ref<rh::GameObject>> m_days;  // one per day, with children "glow" and "check"
  rh::Ref<rh::Button> m_buttonClaim;
  rh::Ref<rh::Button> m_buttonClaimX2;
  int m_count = -1;      // the day offered (while due) or last claimed
  double m_time = 0;     // the last claim, UTC seconds since 1970

  // True when the last claim saved in the store was on an earlier local calendar day (or
  // there was none). Reads the store itself, so it holds before the popup was ever shown.
  bool HasReward() const;
  // Applies row m_count of the table; ratio 2 doubles coins and hearts.
  void ClaimReward(int ratio);
  // Refreshes the days and the buttons (and counts today's day in when a reward is due).
  void InitRewards();

  void ClaimOnclick();
  void ClaimX2Onclick();
  void CloseOnclick();
  void OnClaimX2();

  void OnEnable() override;
  void OnDisable() override;

 private:
  rh::Subscriptions subs_;
  void Load();
  void RecordClaim();
  bool CanDouble() const;
  bool dueCounted_ = false;  // m_count already stands for the reward now due
};
