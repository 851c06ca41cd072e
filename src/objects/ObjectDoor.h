#pragma once
// A sliding door: every trigger message with its key toggles it, whatever the state. It
// slides up by m_distance over m_time to open and stops blocking when it gets there; closing,
// it blocks at once and slides back down. A door authored open (m_isOpen) starts open, its
// authored place being the open one, and does not block.
#include <string>

#include "platform/event/Subscriptions.h"
#include "platform/math/Math.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteMaskInteraction.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace rh {
struct AuthoredObject;
}

class ObjectDoor : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectDoor)

  std::string m_key;
  float m_time = 1;
  float m_distance = 4;
  bool m_isOpen = false;
  rh::SpriteMaskInteraction m_maskInteraction = rh::SpriteMaskInteraction::VisibleInsideMask;
  rh::Ref<rh::Transform> m_door;
  rh::Ref<rh::BoxCollider2D> m_collider;
  rh::Ref<rh::SpriteRenderer> m_sprite;
  rh::Vec2 m_starPos{0, 0};  // the closed local position (its y)
  bool m_state = false;      // open
  rh::Ref<rh::GameObject> m_sound;

  void Awake() override;
  void OnDestroy() override;
  void OnTrigger(std::string key, bool state);

  // The level tools' placing of a door authored open: its sliding part at the open place.
  static void UpdateState(rh::AuthoredObject& door);

 private:
  void Open();
  void Close();
  void StartSound();
  rh::Subscriptions m_subs;
};
