/*
 * Shows what an offer gives and starts the reward when the ball enters. Awake sets icon and label
 * from type and quantity. The trigger then either grants the reward at once or asks AdsManager for
 * a rewarded video, whose callback removes the offer and reports the view. On the advert path the
 * quantity of hearts or coins travels with the request, and the callbacks here add nothing to the
 * balance.
 */
#include "objects/ObjectAds.h"

#include "core/GameConstant.h"
#include "core/MainController.h"
#include "objects/ObjectEffects.h"
#include "platform/device/Device.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"
#include "play/GameController.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

template <>
struct rh::EnumNames<ObjectAds::Type> {
  static const std::vector<std::pair<const char*, ObjectAds::Type>>& Get() {
    static const std::vector<std::pair<const char*, ObjectAds::Type>> n = {
        {"Heart", ObjectAds::Type::Heart}, {"Coin", ObjectAds::Type::Coin}, {"Magnet", ObjectAds::Type::Magnet}};
    return n;
  }
};

RH_REGISTER_COMPONENT(ObjectAds, RH_FIELD(m_spriteType), RH_FIELD(m_quantity), RH_FIELD_REQUIRED(m_sprite),
                      RH_FIELD_REQUIRED(m_text), RH_FIELD_REQUIRED(m_sprites), RH_FIELD_REQUIRED(m_textCointEffect));

void ObjectAds::Awake() {
  UpdateSprite();
  rh::TextMesh& label = *m_text;
  switch (m_spriteType) {
    case Type::Heart: label.text = m_quantity <= 0 ? "+0" : "+" + std::to_string(m_quantity); break;
    case Type::Coin:
      // Only the shown amount is multiplied; UpdateCoin and the advert request both get the bare
      // m_quantity.
      label.text = m_quantity <= 0 ? "+0" : "+" + std::to_string(m_quantity * GameConstant::COIN_RATIO);
      break;
    case Type::Magnet: label.text.clear(); break;
  }
}

void ObjectAds::UpdateSprite() {
  // The enum value is the index, so m_sprites has to follow the order Heart, Coin, Magnet. If the
  // list is too short, the sprite stays as it was.
  const size_t i = static_cast<size_t>(m_spriteType);
  if (i < m_sprites.size()) m_sprite->sprite = m_sprites[i];
}

void ObjectAds::ShowCoinEffect() {
  ShowRisingLabel(*m_textCointEffect, "+" + std::to_string(m_quantity * GameConstant::COIN_RATIO),
                  transform()->parent(), transform()->position().y + 1.5f);
}

void ObjectAds::OnTriggerEnter2D(rh::Collider2D* other) {
  if (!IsBall(other)) return;
  // The callbacks run after this call has returned, when the offer may already be gone, so they
  // hold a Ref and test it instead of using `this`.
  rh::Ref<ObjectAds> self(this);
  if (AdsManager::s_grantDirectly) {
    // The development shortcut: no advert, the reward at once, no analytics.
    switch (m_spriteType) {
      case Type::Heart: MainController::UpdateHeart(m_quantity, transform()->position()); break;
      case Type::Coin:
        GameController::UpdateCoin(m_quantity);
        ShowCoinEffect();
        break;
      case Type::Magnet: GameController::ActiveMagnet(); break;
    }
    rh::Destroy(gameObject());
    return;
  }
  AdsManager* ads = AdsManager::Instance.get();
  // Without a manager nothing is granted and the offer stays, so a later entry can try again.
  if (!ads) return;
  switch (m_spriteType) {
    case Type::Heart:
      ads->ShowVideoReward(GameConstant::ADS_GAME_HEART, m_quantity, [self] {
        if (ObjectAds* o = self.get()) rh::Destroy(o->gameObject());
        TrackingManager::WatchAdsGameLive();
      });
      break;
    case Type::Coin:
      ads->ShowVideoReward(GameConstant::ADS_GAME_COIN, m_quantity, [self] {
        ObjectAds* o = self.get();
        // Reported before the test below, so the view counts even if the offer has vanished
        // meanwhile.
        TrackingManager::WatchAdsGameCoin();
        if (!o) return;
        // The label leaves the offer before the offer goes.
        o->ShowCoinEffect();
        rh::Destroy(o->gameObject());
      });
      break;
    case Type::Magnet:
      ads->ShowVideoReward(GameConstant::ADS_GAME_MAGNET, {}, [self] {
        if (ObjectAds* o = self.get()) rh::Destroy(o->gameObject());
        TrackingManager::WatchAdsGameMagnet();
      });
      break;
  }
}
