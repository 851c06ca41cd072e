#pragma once
// A row of the store's premium tab. Every player owns the premium skins, so it offers select
// (unless it is the skin worn, which has the check mark) and always the coin advert. It
// follows selections of its skin made anywhere for as long as it exists.
#include "core/StoreConfig.h"
#include "home/SkinChoice.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"

class StorePremiumSkinItem : public SkinChoice<StorePremiumSkinItem, PremiumSkinConfig, SkinKind::Premium> {
 public:
  RH_COMPONENT_TYPE(StorePremiumSkinItem)

  rh::Ref<rh::SkeletonGraphic> m_preview;
  rh::Ref<rh::GameObject> m_check;  // optional
  rh::Ref<rh::GameObject> m_buttnAds;  // optional
  rh::Ref<rh::Text> m_textAds;         // optional

  void Init(const PremiumSkinConfig& config, bool owned, bool selected);

  void OnclickTry();
};
