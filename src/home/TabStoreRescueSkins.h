#pragma once
// The store's rescue tab: one row per rescue skin of the catalogue, in catalogue order,
// rebuilt each time the tab is selected and
// cleared when another one is.
#include "core/StoreConfig.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

class TabStoreRescueSkins : public rh::Component {
 public:
  RH_COMPONENT_TYPE(TabStoreRescueSkins)

  rh::Ref<rh::GameObject> m_item;    // the row template (hidden)
  rh::Ref<rh::Transform> m_content;  // the list

  void Rebuild(const StoreConfig& config);
  // No rows (another tab is selected).
  void Clear();
};
