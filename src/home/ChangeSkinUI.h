#pragma once
// The skin panel under the home ball: a carousel of the catalogue's skins that turns by
// itself every five seconds (until the player takes the arrows or tries a skin), showing the
// premium, coin or rescue panel of the skin on the ball.
//
// Carousel order: the skins not yet unlocked, then the current skin's record (an empty entry
// when the current skin is in no list), then the unlocked ones; each group in catalogue
// order, premium before coin before rescue.
#include <vector>

#include "home/SkinOwnership.h"
#include "platform/event/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/time/Routine.h"

class TrySkinPremium;
class TrySkinCoin;
class TrySkinRescue;

class ChangeSkinUI : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ChangeSkinUI)

  static constexpr float S_TIME_CHANGE_SKIN = 5.0f;  // seconds between turns

  rh::Ref<TrySkinPremium> m_premium;
  rh::Ref<TrySkinCoin> m_coin;
  rh::Ref<TrySkinRescue> m_rescue;
  std::vector<SkinRecord> m_skins;
  int m_index = 0;
  // Whether the turning goes on; an arrow tap or a tried skin stops it at its next turn.
  static inline bool ischangeSkin = true;

  // Rebuilds the carousel from the catalogue and the profile.
  void UpdateSkins();
  // Shows the panel of the skin the ball now wears.
  void OnTrySkinUI(int skin);
  void LeftOnclick();
  void RightOnclick();
  // Shows the record at m_index and puts it on the home ball.
  void ChangeSkin();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  rh::Subscriptions subs_;
  void OnStoreSkin(int skin);
  void OnChangeSkinEvent(int oldSkin, int newSkin);
  void HidePanels();
  void ShowPanel(const SkinRecord& record);
  rh::Routine ChangeSkinTimeCount();
  rh::RoutineHandle rotation_;
};
