#pragma once
// The skin store: the catalogue's skins in three tabs (premium, coin, rescue), each row with
// a preview and the actions that fit the skin's state, and the coin total. The premium tab is
// selected two frames after the store opens. The total follows every coin change, the
// store's own 500-coin advert included.
#include <string>

#include "core/StoreConfig.h"
#include "platform/event/Subscriptions.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/time/Routine.h"
#include "platform/ui/Text.h"
#include "platform/ui/ToggleGroup.h"  // before Toggle.h, which needs it complete
#include "platform/ui/Toggle.h"

class PopupStore : public rh::Component {
 public:
  RH_COMPONENT_TYPE(PopupStore)

  enum class Tab { Premium, Coin, Rescue };
  static constexpr int S_FRAMES_DEFAULT_TAB = 2;

  rh::Ref<rh::GameObject> m_tabPremiumSkins;  // tab contents (TabStore... components)
  rh::Ref<rh::GameObject> m_tabCoinSkins;
  rh::Ref<rh::GameObject> m_tabRescueSkin;
  rh::Ref<rh::Text> m_textPremiumSkins;  // tab labels
  rh::Ref<rh::Text> m_textCoinSkins;
  rh::Ref<rh::Text> m_textRescueSkins;
  rh::Ref<rh::Toggle> m_togglePremiumSkins;  // the tab toggles
  rh::Ref<rh::Toggle> m_toggleCoinSkins;
  rh::Ref<rh::Toggle> m_toggleRescueSkins;
  rh::Color m_activeColor = rh::Color::White();
  rh::Color m_deactiveColor{0.8f, 0.8f, 0.8f, 1};
  rh::Ref<rh::Text> m_textCoin;
  StoreConfig m_config;

  // The catalogue text, handed over before the store opens. Without it the store reads the
  // profile's catalogue when it opens.
  void Init(const std::string& storeConfig);

  void OnUpdateCoin(int coin);
  void OnBonusCoin(int coin);
  void TabPremiumSkinOnclick(bool on);
  void TabCoinSkinOnclick(bool on);
  void TabRescueSkinOnclick(bool on);
  void CloseOnclick();

  // Shows and rebuilds one tab (no sound: the handlers play it).
  void SelectTab(Tab tab);

  void OnEnable() override;
  void OnDisable() override;

 private:
  rh::Subscriptions subs_;
  rh::Routine SelectDefaultTab();
  void ShowFromTop(rh::GameObject* tab);
  void ClearTabsBut(Tab keep);
  bool handedOver_ = false;
};
