#pragma once
// A row of the store's rescue tab. Until its level has been completed the row only offers a
// try and names the level ("UNLOCK AT LEVEL 12"); after that it offers the skin for an advert
// (get free) and a try while not owned, then select, the coin advert and the check mark like
// the other rows. It follows buys, unlocks and selections of its skin for as long as it exists.
#include "core/StoreConfig.h"
#include "home/SkinChoice.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"

class StoreRescueSkinItem : public SkinChoice<StoreRescueSkinItem, RescueSkinConfig, SkinKind::Rescue> {
 public:
  RH_COMPONENT_TYPE(StoreRescueSkinItem)

  rh::Ref<rh::SkeletonGraphic> m_preview;
  rh::Ref<rh::GameObject> m_check;  // optional
  rh::Ref<rh::GameObject> m_buttonGetFree;
  rh::Ref<rh::GameObject> m_buttnAds;  // optional
  rh::Ref<rh::Text> m_textAds;         // optional
  rh::Ref<rh::Text> m_textUnlock;

  // reached: the skin's level has been completed (its level is below the map level).
  void Init(const RescueSkinConfig& config, bool owned, bool selected, bool reached);
  void Init(const RescueSkinConfig& config, bool owned, bool selected) {
    Init(config, owned, selected, Reached(config));
  }
  static bool Reached(const RescueSkinConfig& config);

  void OnClickGetFree();
  void OnclickTry();
};
