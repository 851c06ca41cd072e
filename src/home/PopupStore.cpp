/*
 * Keeps one of three skin lists visible and the coin label current. The catalogue comes from Init
 * or, when none was handed over, from MainModel as the store is enabled, and SelectTab passes the
 * parsed m_config to the list it shows. Both the opening coroutine and the tab toggles end in
 * SelectTab. Coin events feed the label from OnEnable until OnDisable.
 */
#include "home/PopupStore.h"

#include "core/GameConstant.h"
#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "home/TabStoreCoinSkins.h"
#include "home/TabStorePremiumSkins.h"
#include "home/TabStoreRescueSkins.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiMethods.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(PopupStore, RH_FIELD(m_tabPremiumSkins), RH_FIELD(m_tabCoinSkins), RH_FIELD(m_tabRescueSkin),
                      RH_FIELD(m_textPremiumSkins), RH_FIELD(m_textCoinSkins), RH_FIELD(m_textRescueSkins),
                      RH_FIELD(m_togglePremiumSkins), RH_FIELD(m_toggleCoinSkins), RH_FIELD(m_toggleRescueSkins),
                      RH_FIELD(m_activeColor), RH_FIELD(m_deactiveColor), RH_FIELD(m_textCoin));
RH_UI_METHOD(PopupStore, TabPremiumSkinOnclick);
RH_UI_METHOD(PopupStore, TabCoinSkinOnclick);
RH_UI_METHOD(PopupStore, TabRescueSkinOnclick);
RH_UI_METHOD(PopupStore, CloseOnclick);

namespace {
void Click() { SoundManager::PlaySound(GameConstant::AUDIO_CLICK); }

void Paint(const rh::Ref<rh::Text>& label, const rh::Color& c) {
  if (rh::Text* t = label.get()) t->color = c;
}

void Show(const rh::Ref<rh::GameObject>& g, bool on) {
  if (rh::GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

// Sets the flag that makes the next OnEnable keep this catalogue. When the store is already open,
// m_config is replaced but nothing here rebuilds the visible list; that waits for the next
// SelectTab.
void PopupStore::Init(const std::string& storeConfig) {
  m_config = StoreConfig::Parse(storeConfig);
  handedOver_ = true;
}

void PopupStore::OnEnable() {
  if (!handedOver_) m_config = StoreConfig::Parse(MainModel::storeConfig);
  subs_.Add(MainController::updateCoinEvent, this, &PopupStore::OnUpdateCoin);
  subs_.Add(MainController::bonusCoinEvent, this, &PopupStore::OnBonusCoin);
  // A change of 0 leaves the total alone and is made for the event it raises, through which
  // OnUpdateCoin fills the label. It has to come after the subscriptions, or the label would miss
  // it.
  MainController::UpdateCoin(0);
  StartCoroutine(SelectDefaultTab());
}

void PopupStore::OnDisable() {
  subs_.Clear();
  // A handover counts for one opening: the next OnEnable parses MainModel::storeConfig again
  // unless Init is called before it.
  handedOver_ = false;
}

rh::Routine PopupStore::SelectDefaultTab() {
  for (int i = 0; i < S_FRAMES_DEFAULT_TAB; ++i) co_await rh::NextFrame();
  // The toggles are set without notifying, so their handlers do not run and opening the store
  // makes no click sound. The list therefore has to be selected by the direct call at the end.
  if (rh::Toggle* t = m_togglePremiumSkins.get()) t->SetIsOnWithoutNotify(true);
  if (rh::Toggle* t = m_toggleCoinSkins.get()) t->SetIsOnWithoutNotify(false);
  if (rh::Toggle* t = m_toggleRescueSkins.get()) t->SetIsOnWithoutNotify(false);
  SelectTab(Tab::Premium);
}

void PopupStore::OnUpdateCoin(int coin) {
  if (rh::Text* t = m_textCoin.get()) t->text = GameUtils::CoinToString(coin);
}

// A bonus adds to the total without an update of its own.
void PopupStore::OnBonusCoin(int) { OnUpdateCoin(MainModel::totalCoin); }

// All labels and lists are reset before the chosen tab is turned on, so the result does not depend
// on the tab shown before, and selecting the same tab again simply rebuilds it.
void PopupStore::SelectTab(Tab tab) {
  Paint(m_textPremiumSkins, m_deactiveColor);
  Paint(m_textCoinSkins, m_deactiveColor);
  Paint(m_textRescueSkins, m_deactiveColor);
  Show(m_tabPremiumSkins, false);
  Show(m_tabCoinSkins, false);
  Show(m_tabRescueSkin, false);
  ClearTabsBut(tab);
  switch (tab) {
    case Tab::Premium:
      Paint(m_textPremiumSkins, m_activeColor);
      Show(m_tabPremiumSkins, true);
      if (rh::GameObject* g = m_tabPremiumSkins.get())
        if (auto* t = g->GetComponent<TabStorePremiumSkins>()) t->Rebuild(m_config);
      // Comes after Rebuild, because the layout and the scroll position have to be worked out from
      // the new rows.
      ShowFromTop(m_tabPremiumSkins.get());
      break;
    case Tab::Coin:
      Paint(m_textCoinSkins, m_activeColor);
      Show(m_tabCoinSkins, true);
      if (rh::GameObject* g = m_tabCoinSkins.get())
        if (auto* t = g->GetComponent<TabStoreCoinSkins>()) t->Rebuild(m_config);
      ShowFromTop(m_tabCoinSkins.get());
      break;
    case Tab::Rescue:
      Paint(m_textRescueSkins, m_activeColor);
      Show(m_tabRescueSkin, true);
      if (rh::GameObject* g = m_tabRescueSkin.get())
        if (auto* t = g->GetComponent<TabStoreRescueSkins>()) t->Rebuild(m_config);
      ShowFromTop(m_tabRescueSkin.get());
      break;
  }
}

// Empties the lists that are being hidden. The tab to keep is spared, since SelectTab has Rebuild
// deal with its rows.
void PopupStore::ClearTabsBut(Tab keep) {
  if (rh::GameObject* g = m_tabPremiumSkins.get(); g && keep != Tab::Premium)
    if (auto* t = g->GetComponent<TabStorePremiumSkins>()) t->Clear();
  if (rh::GameObject* g = m_tabCoinSkins.get(); g && keep != Tab::Coin)
    if (auto* t = g->GetComponent<TabStoreCoinSkins>()) t->Clear();
  if (rh::GameObject* g = m_tabRescueSkin.get(); g && keep != Tab::Rescue)
    if (auto* t = g->GetComponent<TabStoreRescueSkins>()) t->Clear();
}

// A rebuilt list starts at its top. Its rows are laid out first: a list shown for the first
// time has not been laid out yet, and the scroll view would keep it where it first sat.
void PopupStore::ShowFromTop(rh::GameObject* tab) {
  rh::UpdateCanvases();
  if (auto* scroll = tab ? tab->GetComponentInChildren<rh::ScrollRect>() : nullptr) {
    // Ends a scroll still under way, which could otherwise carry the list off again after the
    // position is set.
    scroll->StopMovement();
    scroll->SetNormalizedPosition({0, 1});
  }
}

// A toggle reports being turned off as well as on, so moving to another tab can call two handlers.
// Acting only on `true` gives one click sound and one rebuild for each switch.
void PopupStore::TabPremiumSkinOnclick(bool on) {
  if (!on) return;
  Click();
  SelectTab(Tab::Premium);
}

void PopupStore::TabCoinSkinOnclick(bool on) {
  if (!on) return;
  Click();
  SelectTab(Tab::Coin);
}

void PopupStore::TabRescueSkinOnclick(bool on) {
  if (!on) return;
  Click();
  SelectTab(Tab::Rescue);
}

void PopupStore::CloseOnclick() {
  Click();
  MainController::ClosePopup(PopupType::Store);
}
