#pragma once
// An advert offer in a level: hearts, coins or the magnet after a rewarded advert.
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Component.h"

class ObjectAds : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectAds)

  enum class Type { Heart = 0, Coin = 1, Magnet = 2 };

  Type m_spriteType = Type::Heart;
  int m_quantity = 1;                      // hearts, or coins before the coin ratio
  rh::Ref<rh::SpriteRenderer> m_sprite;
  rh::Ref<rh::TextMesh> m_text;
  std::vector<rh::Sprite> m_sprites;       // one icon per type
  rh::Ref<rh::GameObject> m_textCointEffect;

  void Awake() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
  void UpdateSprite();

 private:
  void ShowCoinEffect();
};
