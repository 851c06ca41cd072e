/*
 * Switches a skin panel's select and try buttons and asks for the try advert, so that the panels
 * share one rule for both.
 */
#include "home/TrySkinButtons.h"

#include "core/GameConstant.h"
#include "home/ChangeSkinUI.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

void TrySkinButtons::Show(const rh::Ref<rh::GameObject>& select, const rh::Ref<rh::GameObject>& tryButton, bool owned,
                          bool selected) {
  if (rh::GameObject* s = select.get()) s->SetActive(!selected && owned);
  if (rh::GameObject* t = tryButton.get()) t->SetActive(!selected && !owned);
}

void TrySkinButtons::RequestTry(const rh::Object* owner, int skin) {
  AdsManager* ads = AdsManager::Instance.get();
  if (!ads) return;
  // The callback captures only the skin number, so it reads nothing from the panel when it runs.
  ads->ShowVideoReward(GameConstant::ADS_TRY_SKIN, skin, owner, [skin] {
    ChangeSkinUI::ischangeSkin = false;
    TrackingManager::WatchAdMenuTrySkin(skin);
  });
}
