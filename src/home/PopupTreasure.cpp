/*
 * Hands out the prizes of the treasure chests. OnEnable builds the list of prize kinds in m_gifts
 * and resets the chests; ItemOnclick draws a kind from that list, takes one key and pays the prize
 * at once through MainController. Key changes come back through updateKeyTreasureEvent to
 * OnUpdateKey, which sets the key row, the advert button and the way out from the keys and prizes
 * left.
 */
#include "home/PopupTreasure.h"

#include "core/GameConstant.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "home/PopupTreasureItem.h"
#include "home/TreasureGifts.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiMethods.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "services/TrackingManager.h"
#include "startup/GameAssetManager.h"

RH_REGISTER_COMPONENT(PopupTreasure, RH_FIELD(m_imageSkin), RH_FIELD(m_buttonGet), RH_FIELD(m_buttonBack),
                      RH_FIELD(m_objectItems), RH_FIELD(m_imageKeys), RH_FIELD(m_spriteKeys),
                      RH_FIELD(m_spriteGifts));
RH_UI_METHOD(PopupTreasure, ItemOnclick);
RH_UI_METHOD(PopupTreasure, GetKeyOnclick);
RH_UI_METHOD(PopupTreasure, BackOnclick);

namespace {
void Click() { SoundManager::PlaySound(GameConstant::AUDIO_CLICK); }

void Show(rh::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

void PopupTreasure::OnEnable() {
  m_skin = MainModel::GetRandomSkin();
  // Filled before OnUpdateKey runs below, which takes an empty list to mean that every chest is
  // open.
  m_gifts = TreasureGifts::Build(static_cast<int>(m_objectItems.size()));
  m_canGetAds = true;
  // Hidden here because OnUpdateKey leaves a visible back button alone: one still showing from the
  // last opening would stay. With no keys at opening, the call below shows it again at once.
  Show(m_buttonBack.get(), false);
  OnUpdateKey();
  if (GameAssetManager* assets = GameAssetManager::api.get(); assets && m_imageSkin)
    assets->GetAvatar(m_skin, m_imageSkin.get(), true);
  for (const auto& r : m_objectItems) {
    rh::GameObject* chest = r.get();
    if (!chest) continue;
    if (auto* item = chest->GetComponent<PopupTreasureItem>()) item->Init();
    if (auto* button = chest->GetComponent<rh::Button>()) button->interactable = true;
  }
  subs_.Add(MainController::updateKeyTreasureEvent, this, &PopupTreasure::OnUpdateKey);
  TrackingManager::TreasureOpen();
}

void PopupTreasure::OnDisable() { subs_.Clear(); }

// An index past the end of the list gives an empty sprite, so a chest can still open without its
// picture.
rh::Sprite PopupTreasure::GiftSprite(size_t index) const {
  return index < m_spriteGifts.size() ? m_spriteGifts[index] : rh::Sprite();
}

void PopupTreasure::OnUpdateKey() {
  const int keys = MainModel::keyQuantity;
  m_canGetAds = !m_gifts.empty();
  // Once shown the way out stays; with every chest open it is there even with keys left.
  rh::GameObject* back = m_buttonBack.get();
  if (back && !back->activeSelf()) Show(back, keys <= 0 || m_gifts.empty());
  Show(m_buttonGet.get(), keys <= 0 && m_canGetAds);
  // The row is reached through the first slot's parent, so an empty first slot leaves the row's
  // visibility unchanged.
  if (!m_imageKeys.empty() && m_imageKeys.front())
    if (rh::Transform* row = m_imageKeys.front()->transform()->parent()) Show(row->gameObject(), keys > 0);
  for (size_t i = 0; i < m_imageKeys.size(); ++i) {
    rh::UIImage* slot = m_imageKeys[i].get();
    if (!slot) continue;
    // Slots below the key count take sprite 0 and the rest sprite 1: 2 keys in 3 slots give 0, 0,
    // 1. Keys beyond the number of slots are not drawn.
    const size_t which = static_cast<int>(i) < keys ? 0 : 1;
    if (which < m_spriteKeys.size()) slot->sprite = m_spriteKeys[which];
  }
}

void PopupTreasure::ItemOnclick(rh::GameObject* chest) {
  Click();
  if (MainModel::keyQuantity <= 0 || !chest || m_gifts.empty()) return;
  auto* item = chest->GetComponent<PopupTreasureItem>();
  if (item && item->opened()) return;
  if (auto* button = chest->GetComponent<rh::Button>()) button->interactable = false;
  const int at = TreasureGifts::DrawIndex(static_cast<int>(m_gifts.size()));
  const int gift = m_gifts[static_cast<size_t>(at)];
  // The prize leaves the list before the key is taken, so that OnUpdateKey, run by the key change,
  // already counts this chest as open. After the last chest it then finds the list empty and shows
  // the way out even with keys left.
  m_gifts.erase(m_gifts.begin() + at);
  MainController::UpdateKeyTreasure(-1);
  switch (gift) {
    case TreasureGifts::Skin:
      // Reuses the picture that OnEnable asked for in m_imageSkin; the quantity of 0 keeps the "+"
      // text away.
      if (item) item->Open(m_imageSkin ? m_imageSkin->sprite : rh::Sprite(), 0);
      MainController::BuyCoinSkin(0, m_skin);
      break;
    case TreasureGifts::Hearts: {
      const int hearts = TreasureGifts::DrawHearts();
      MainController::UpdateHeart(hearts, std::nullopt);
      // One heart has a picture of its own, and a larger number shares the second: a draw of 3
      // shows sprite 1 with "+3".
      if (item) item->Open(GiftSprite(hearts == 1 ? 0 : 1), hearts);
      break;
    }
    default: {
      const int coins = TreasureGifts::DrawCoins();
      MainController::UpdateCoin(coins);
      if (item) item->Open(GiftSprite(2), coins);
      break;
    }
  }
}

void PopupTreasure::GetKeyOnclick() {
  if (!m_canGetAds) return;  // every chest is open: not even the click
  Click();
  TrackingManager::KeyTreasure();
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoReward(GameConstant::ADS_GET_KEY_TREASURE, {}, nullptr);
}

void PopupTreasure::BackOnclick() {
  Click();
  MainController::ClosePopup(PopupType::Treasure);
}
