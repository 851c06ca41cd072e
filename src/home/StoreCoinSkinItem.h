#pragma once
// A row of the store's coin tab: the ball in that skin, and select (owned, not worn), buy and
// try (not owned), the coin advert (owned) and a check mark on the skin worn. It follows
// buys, unlocks and selections of its skin made anywhere for as long as it exists.
#include "core/StoreConfig.h"
#include "home/SkinChoice.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"

class StoreCoinSkinItem : public SkinChoice<StoreCoinSkinItem, CoinSkinConfig, SkinKind::Coin> {
 public:
  RH_COMPONENT_TYPE(StoreCoinSkinItem)

  rh::Ref<rh::SkeletonGraphic> m_preview;
  rh::Ref<rh::GameObject> m_check;  // optional
  rh::Ref<rh::Button> m_buttonBuy;
  rh::Ref<rh::GameObject> m_buttnAds;  // optional
  rh::Ref<rh::Text> m_textPrice;
  rh::Ref<rh::Text> m_textAds;  // optional

  void Init(const CoinSkinConfig& config, bool owned, bool selected);

  void OnClickBuy();
  void OnclickTry();
};
