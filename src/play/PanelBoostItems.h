#pragma once
// The boss level's offer of two boosts, each bought with coins or taken for an advert.
#include "core/BoostItems.h"
#include "platform/event/Subscriptions.h"
#include "platform/scene/Component.h"

class PanelBoostItems : public rh::Component {
 public:
  RH_COMPONENT_TYPE(PanelBoostItems)
  rh::Ref<rh::GameObject> m_itemDamage, m_itemHealth;
  BoostDamageItem m_damage;
  BoostHealthItem m_health;
  int m_count = 0;

  // Called by the scene controller while the panel is still hidden, and when it goes.
  void Init();
  void Clear();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnActiveItem(BoostItem item);
  void OnUseItem(BoostItem item);

  void BuyItemDamageOnclick();
  void GetItemDamageOnclick();
  void BuyItemHealthOnclick();
  void GetItemHealthOnclick();
  void CloseOnclick();

 private:
  void ShowEntry(rh::GameObject* entry, bool active, int ratio, const char* suffix, int price);
  void SetBuyInteractable(rh::GameObject* entry, bool on);
  rh::Routine CloseSoon();
  rh::RoutineHandle closing_;
  rh::Subscriptions subs_;
};
