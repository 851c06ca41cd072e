#pragma once
// The treasure chests: each treasure key opens one chest of the player's choice. One chest
// holds a premium skin and the others hearts or coins; which one holds what is drawn when it
// is opened. Three more keys can be had for an advert while closed chests remain. The popup
// can be left when the keys are used up, or once every chest is open, keys or not.
#include <vector>

#include "platform/event/Subscriptions.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/UIImage.h"

class PopupTreasure : public rh::Component {
 public:
  RH_COMPONENT_TYPE(PopupTreasure)

  static constexpr int S_KEYS_ADS = 3;

  rh::Ref<rh::UIImage> m_imageSkin;
  rh::Ref<rh::GameObject> m_buttonGet;
  rh::Ref<rh::GameObject> m_buttonBack;
  std::vector<rh::Ref<rh::GameObject>> m_objectItems;  // the chests: a button and a PopupTreasureItem each
  std::vector<rh::Ref<rh::UIImage>> m_imageKeys;       // key slots; their parent is the key row
  std::vector<rh::Sprite> m_spriteKeys;                // [0] a key, [1] an empty slot
  std::vector<rh::Sprite> m_spriteGifts;               // [0] one heart, [1] hearts, [2] coins

  int m_skin = 0;
  std::vector<int> m_gifts;  // prize kinds still in closed chests (TreasureGifts::Kind)
  bool m_canGetAds = false;

  void OnUpdateKey();
  void ItemOnclick(rh::GameObject* chest);
  void GetKeyOnclick();
  void BackOnclick();

  void OnEnable() override;
  void OnDisable() override;

 private:
  rh::Subscriptions subs_;
  rh::Sprite GiftSprite(size_t index) const;
};
