#pragma once
// The lucky wheel. A spin costs a stored spin, or an advert when none is left; the wheel
// turns 6 to 7 times and stops on one of its ten sectors, whose prize (coins, hearts, both,
// or a premium skin) is granted and shown. Every prize but the skin can be had a second time
// for an advert. The wheel's angle carries over between spins and is back at zero whenever
// the popup opens; closing it during a spin loses that spin.
//
// A stop where the pointer meets no sector grants nothing (the layout should not allow it).
#include <string>
#include <vector>

#include "platform/event/Subscriptions.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class PopupLuckySpin : public rh::Component {
 public:
  RH_COMPONENT_TYPE(PopupLuckySpin)

  static constexpr float S_TIME_SPIN = 6.0f;
  static constexpr float S_SECTOR_DEGREES = 36.0f;
  static constexpr int S_MIN_STEPS = 60;  // sectors turned, inclusive range
  static constexpr int S_MAX_STEPS = 70;
  static constexpr float S_TIME_RESULT = 0.25f;

  rh::Ref<rh::Transform> m_spin;  // the wheel, turned about z
  rh::Ref<rh::Button> m_buttonSpin;
  rh::Ref<rh::Button> m_buttonSpinAds;
  rh::Ref<rh::Text> m_textSpinCount;
  rh::Ref<rh::Collider2D> m_arrow;                 // the fixed pointer
  std::vector<rh::Ref<rh::Collider2D>> m_rewards;  // sectors named by prize code
  rh::Ref<rh::GameObject> m_result;                // child "content" with the prize icons
  rh::Ref<rh::Text> m_textResult;
  rh::Ref<rh::GameObject> m_buttonX2Reward;
  rh::Ref<rh::GameObject> m_buttonNoThank;
  rh::Ref<rh::GameObject> m_buttonGot;

  bool m_spining = false;
  std::string m_reward;               // prize code of the last spin; "" for none
  rh::Ref<rh::GameObject> m_soundSpin;

  void OnUpdateSpin();
  void OnSpin();
  void Spin();
  void SpinComplete();
  void ShowResult(const std::string& code);

  void SpinOnclick();
  void SpinAdsOnclick();
  void X2RewardOnclick();
  void GotOnclick();
  void NoThankOnclick();
  void CloseOnclick();

  // The sector the pointer meets now (first in list order), or "".
  std::string SectorUnderPointer() const;
  // The skin of the last skin prize (0 before any).
  int lastSkin() const { return lastSkin_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  rh::Subscriptions subs_;
  void SetSpinButtonsInteractable(bool on);
  void StopWheel();
  rh::TweenHandle wheel_;
  int lastSkin_ = 0;
};
