/*
 * Fills one entry for each boost the level run announces, takes payment or starts an advert, and
 * closes once the active offers are used up. Init must have subscribed before the offers are
 * announced, because OnActiveItem stores the items that the button handlers later charge for and
 * pass on. Using a boost and updating its entry are separate: the buy handlers call
 * GameController, and OnUseItem reacts to useBoostItemEvent. Both ways of closing call
 * GameController::BoostItem before they hide the panel.
 */
#include "play/PanelBoostItems.h"

#include "core/GameConstant.h"
#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMethods.h"
#include "play/GameController.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(PanelBoostItems, RH_FIELD_REQUIRED(m_itemDamage), RH_FIELD_REQUIRED(m_itemHealth));
RH_UI_METHOD(PanelBoostItems, BuyItemDamageOnclick);
RH_UI_METHOD(PanelBoostItems, GetItemDamageOnclick);
RH_UI_METHOD(PanelBoostItems, BuyItemHealthOnclick);
RH_UI_METHOD(PanelBoostItems, GetItemHealthOnclick);
RH_UI_METHOD(PanelBoostItems, CloseOnclick);

namespace {
void Click() { SoundManager::PlaySound(GameConstant::AUDIO_CLICK, false, false); }
// Gives null for a null entry as well as for a path that is not found, so callers need just one
// check.
rh::GameObject* Child(rh::GameObject* entry, const char* path) {
  if (!entry) return nullptr;
  rh::Transform* t = entry->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}
}  // namespace

void PanelBoostItems::Init() {
  // A repeated Init changes nothing, so no handler is added twice and the running count survives.
  // After Clear the list is empty, and Init subscribes again with the count at zero.
  if (!subs_.empty()) return;
  subs_.Add(GameController::activeBoostItemEvent, this, &PanelBoostItems::OnActiveItem);
  subs_.Add(GameController::useBoostItemEvent, this, &PanelBoostItems::OnUseItem);
  m_count = 0;
}

void PanelBoostItems::Clear() { subs_.Clear(); }

void PanelBoostItems::OnEnable() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowBanner();
}
void PanelBoostItems::OnDisable() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->HideBanner();
}
// Hides the banner on destruction too, so it does not depend on OnDisable having run.
void PanelBoostItems::OnDestroy() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->HideBanner();
}

void PanelBoostItems::SetBuyInteractable(rh::GameObject* entry, bool on) {
  if (rh::GameObject* buy = Child(entry, "button-buy"))
    if (rh::Button* b = buy->GetComponent<rh::Button>()) b->interactable = on;
}

// Fills in an entry even when it is inactive, but only active ones add to m_count. A ratio of 2
// with the suffix " DAMAGE" reads "X2 DAMAGE".
void PanelBoostItems::ShowEntry(rh::GameObject* entry, bool active, int ratio, const char* suffix, int price) {
  entry->SetActive(active);
  if (rh::GameObject* title = Child(entry, "title"))
    if (rh::Text* t = title->GetComponent<rh::Text>()) t->text = "X" + std::to_string(ratio) + suffix;
  SetBuyInteractable(entry, MainModel::totalCoin >= price);
  if (rh::GameObject* text = Child(entry, "button-buy/text"))
    if (rh::Text* t = text->GetComponent<rh::Text>()) t->text = GameUtils::CoinToString(price);
  if (active) ++m_count;
}

void PanelBoostItems::OnActiveItem(BoostItem item) {
  if (auto* d = std::get_if<BoostDamageItem>(&item)) {
    // The copy is what the buy and advert buttons use later, so the price charged is the one
    // shown.
    m_damage = *d;
    ShowEntry(m_itemDamage.get(), d->active, d->ratio, " DAMAGE", d->price);
  } else if (auto* h = std::get_if<BoostHealthItem>(&item)) {
    m_health = *h;
    ShowEntry(m_itemHealth.get(), h->active, h->ratio, " HEALTH", h->price);
  }
}

void PanelBoostItems::BuyItemDamageOnclick() {
  Click();
  // Checks the coins at the moment of the click, whatever the button showed. Having exactly the
  // price is enough.
  if (MainModel::totalCoin < m_damage.price) return;
  MainController::UpdateCoin(-m_damage.price);
  GameController::UseBoostItem(m_damage);
  // The purchase may have put the other boost out of reach. With 150 coins and prices of 100 and
  // 80, buying the first leaves 50, so the second button goes dead.
  SetBuyInteractable(m_itemHealth.get(), MainModel::totalCoin >= m_health.price);
}

void PanelBoostItems::BuyItemHealthOnclick() {
  Click();
  if (MainModel::totalCoin < m_health.price) return;
  MainController::UpdateCoin(-m_health.price);
  GameController::UseBoostItem(m_health);
  SetBuyInteractable(m_itemDamage.get(), MainModel::totalCoin >= m_damage.price);
}

void PanelBoostItems::GetItemDamageOnclick() {
  Click();
  // The item travels with the advert request and no coins are taken. The entry stays as it is
  // until useBoostItemEvent arrives; without an ads manager only the click is heard.
  if (AdsManager* ads = AdsManager::Instance.get())
    ads->ShowVideoReward(GameConstant::ADS_GAME_BOOST_DAMAGE, BoostItem{m_damage}, nullptr);
}

void PanelBoostItems::GetItemHealthOnclick() {
  Click();
  if (AdsManager* ads = AdsManager::Instance.get())
    ads->ShowVideoReward(GameConstant::ADS_GAME_BOOST_HEALTH, BoostItem{m_health}, nullptr);
}

void PanelBoostItems::OnUseItem(BoostItem item) {
  m_count -= 1;
  rh::GameObject* entry = std::holds_alternative<BoostDamageItem>(item)   ? m_itemDamage.get()
                          : std::holds_alternative<BoostHealthItem>(item) ? m_itemHealth.get()
                                                                          : nullptr;
  // Both buttons go, so a boost that was bought cannot also be taken for an advert, nor the other
  // way round.
  if (rh::GameObject* b = Child(entry, "button-buy")) b->SetActive(false);
  if (rh::GameObject* g = Child(entry, "button-get")) g->SetActive(false);
  // With two active offers the first use leaves 1 and the panel stays; the second leaves 0 and
  // starts the closing. A panel that is already hidden starts none.
  if (m_count <= 0 && gameObject()->activeInHierarchy()) closing_ = StartCoroutine(CloseSoon());
}

rh::Routine PanelBoostItems::CloseSoon() {
  co_await rh::Wait(0.5f);
  GameController::BoostItem();
  gameObject()->SetActive(false);
}

void PanelBoostItems::CloseOnclick() {
  Click();
  // A click during the half second of CloseSoon would otherwise let BoostItem be called twice.
  StopCoroutine(closing_);
  GameController::BoostItem();
  gameObject()->SetActive(false);
}
