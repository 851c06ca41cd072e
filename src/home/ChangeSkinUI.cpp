/*
 * Builds a circular list of skin records from the store configuration and the profile, and shows
 * the panels of the skin being tried. The arrows and the timed routine both move m_index and call
 * ChangeSkin, which shows the record and passes its skin to the hub. The static ischangeSkin is
 * shared: OnTrySkinUI sets it, the arrows clear it, and the routine reads it after each wait.
 */
#include "home/ChangeSkinUI.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "home/HomeRandom.h"
#include "home/TrySkinCoin.h"
#include "home/TrySkinPremium.h"
#include "home/TrySkinRescue.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"

RH_REGISTER_COMPONENT(ChangeSkinUI, RH_FIELD_REQUIRED(m_premium), RH_FIELD_REQUIRED(m_coin), RH_FIELD_REQUIRED(m_rescue));
RH_UI_METHOD(ChangeSkinUI, LeftOnclick);
RH_UI_METHOD(ChangeSkinUI, RightOnclick);

namespace {
template <class T>
void ShowObject(const rh::Ref<T>& c, bool on) {
  // Dereferences without a test: the three panels are registered as required fields.
  c->gameObject()->SetActive(on);
}
}  // namespace

void ChangeSkinUI::Awake() {
  subs_.Add(MainController::updateStoreSkinEvent, this, &ChangeSkinUI::OnStoreSkin);
  subs_.Add(MainController::changeSkinEvent, this, &ChangeSkinUI::OnChangeSkinEvent);
  subs_.Add(MainController::trySkinUIEvent, this, &ChangeSkinUI::OnTrySkinUI);
}

void ChangeSkinUI::Start() { UpdateSkins(); }

void ChangeSkinUI::OnEnable() {
  // Stopping first keeps a single rotation running; two would turn the carousel twice as often.
  StopCoroutine(rotation_);
  rotation_ = StartCoroutine(ChangeSkinTimeCount());
}

void ChangeSkinUI::OnDisable() { StopCoroutine(rotation_); }

void ChangeSkinUI::OnStoreSkin(int) { UpdateSkins(); }
void ChangeSkinUI::OnChangeSkinEvent(int, int) { UpdateSkins(); }

void ChangeSkinUI::UpdateSkins() {
  const StoreConfig config = StoreConfig::Parse(MainModel::storeConfig);
  std::vector<SkinRecord> locked, unlocked;
  SkinRecord current;
  // Selection is tested before the unlocked list, so the worn skin fills the middle slot and is
  // not repeated among the unlocked ones.
  auto sort = [&](SkinRecord r) {
    if (SkinOwnership::IsSelected(r.skin())) current = std::move(r);  // a later match wins
    else if (SkinOwnership::InUnlockedList(r.skin())) unlocked.push_back(std::move(r));
    else locked.push_back(std::move(r));
  };
  for (const auto& p : config.premium_skins) sort({p});
  for (const auto& c : config.coin_skins) sort({c});
  for (const auto& r : config.rescue_skins) sort({r});

  m_skins = std::move(locked);
  // Pushed even when no skin matched. With 2 locked skins this entry is at index 2 and the
  // unlocked ones start at 3.
  m_skins.push_back(std::move(current));
  m_skins.insert(m_skins.end(), unlocked.begin(), unlocked.end());
  m_index = 0;
  // empty() is tested before skin(), because the middle entry may hold no record. If nothing
  // matches, the index stays 0.
  for (size_t i = 0; i < m_skins.size(); ++i)
    if (!m_skins[i].empty() && SkinOwnership::IsSelected(m_skins[i].skin())) {
      m_index = static_cast<int>(i);
      break;
    }
}

void ChangeSkinUI::HidePanels() {
  ShowObject(m_premium, false);
  ShowObject(m_coin, false);
  ShowObject(m_rescue, false);
}

void ChangeSkinUI::ShowPanel(const SkinRecord& record) {
  const bool owned = SkinOwnership::IsOwned(record);
  const bool selected = SkinOwnership::IsSelected(record.skin());
  if (const auto* p = std::get_if<PremiumSkinConfig>(&record.config)) {
    m_premium->gameObject()->SetActive(true);
    m_premium->Init(*p, owned, selected);
  } else if (const auto* c = std::get_if<CoinSkinConfig>(&record.config)) {
    m_coin->gameObject()->SetActive(true);
    m_coin->Init(*c, owned, selected);
  } else if (const auto* r = std::get_if<RescueSkinConfig>(&record.config)) {
    m_rescue->gameObject()->SetActive(true);
    m_rescue->Init(*r, owned, selected);
  }
}

void ChangeSkinUI::OnTrySkinUI(int skin) {
  HidePanels();
  // A skin may be listed in more than one list; each list that has it shows its panel.
  const StoreConfig config = StoreConfig::Parse(MainModel::storeConfig);
  for (const auto& p : config.premium_skins)
    if (p.skin == skin) {
      ShowPanel({p});
      break;
    }
  for (const auto& c : config.coin_skins)
    if (c.skin == skin) {
      ShowPanel({c});
      break;
    }
  for (const auto& r : config.rescue_skins)
    if (r.skin == skin) {
      ShowPanel({r});
      break;
    }
  ischangeSkin = true;
}

void ChangeSkinUI::LeftOnclick() {
  if (m_skins.empty()) return;
  // Wraps at the front: with 4 records, 0 goes to 3 and 3 goes to 2.
  m_index = m_index - 1 < 0 ? static_cast<int>(m_skins.size()) - 1 : m_index - 1;
  ChangeSkin();
  // Cleared after ChangeSkin, since OnTrySkinUI sets the flag to true when a try event arrives.
  ischangeSkin = false;
}

void ChangeSkinUI::RightOnclick() {
  if (m_skins.empty()) return;
  m_index = m_index + 1 >= static_cast<int>(m_skins.size()) ? 0 : m_index + 1;
  ChangeSkin();
  ischangeSkin = false;
}

void ChangeSkinUI::ChangeSkin() {
  HidePanels();
  if (m_index < 0 || m_index >= static_cast<int>(m_skins.size())) return;
  // A copy, so the record stays valid if a hub event rebuilds m_skins meanwhile.
  const SkinRecord record = m_skins[static_cast<size_t>(m_index)];
  // An empty record leaves the panels hidden and the ball as it was.
  if (record.empty()) return;
  ShowPanel(record);
  MainController::TrySkinUI(record.skin());
}

rh::Routine ChangeSkinUI::ChangeSkinTimeCount() {
  for (;;) {
    co_await rh::Wait(S_TIME_CHANGE_SKIN);
    // Ending here is final until OnEnable starts a new rotation.
    if (!ischangeSkin) co_return;
    // Position 0 is never drawn; with a single record the index stays 0.
    m_index = m_skins.size() > 1 ? HomeRandom::Range(1, static_cast<int>(m_skins.size())) : 0;
    ChangeSkin();
  }
}
