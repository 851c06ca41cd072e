/*
 * Small static helpers that switch a store row's parts, fill its labels and ask for adverts. The
 * display helpers resolve the reference first and do nothing when it is empty, so a row can pass
 * an optional part unchecked. The advert helpers only send a request and return nothing to the
 * row.
 */
#include "home/StoreRowParts.h"

#include "core/GameConstant.h"
#include "core/GameExtension.h"
#include "core/GameUtils.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

void StoreRowParts::Show(const rh::Ref<rh::GameObject>& part, bool on) {
  if (rh::GameObject* g = part.get()) g->SetActive(on);
}

void StoreRowParts::SetText(const rh::Ref<rh::Text>& text, const std::string& value) {
  if (rh::Text* t = text.get()) t->text = value;
}

void StoreRowParts::Preview(const rh::Ref<rh::SkeletonGraphic>& view, int skin) {
  // A view that exists but is not valid() is left alone. Skin 12 asks for the skeleton skin named
  // "12".
  if (rh::SkeletonGraphic* v = view.get(); v && v->valid()) GameExtension::SetSkin(v, std::to_string(skin));
}

std::string StoreRowParts::CoinAdsLabel() { return GameUtils::CoinToString(GameConstant::BONUS_COIN_ADS); }

void StoreRowParts::RequestTry(int skin) {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoReward(GameConstant::ADS_TRY_SKIN, skin, nullptr);
}

void StoreRowParts::RequestGetFree(int skin) {
  // Tracked before the manager is looked up, so the request counts even without an AdsManager.
  TrackingManager::WatchAdsUnlockSkin(skin);
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoReward(GameConstant::ADS_GET_SKIN, skin, nullptr);
}

void StoreRowParts::RequestCoins() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoReward(GameConstant::ADS_COINS_500, {}, nullptr);
}
