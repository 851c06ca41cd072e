#pragma once
// A coin: +1 run coin (worth 5 at a win), pulled by the ball's magnet, hidden during boss
// fights.
#include "platform/event/Subscriptions.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Component.h"

class ObjectCoin : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectCoin)

  rh::Ref<rh::GameObject> m_effect;  // the sparkle, inside a container child of the coin
  rh::Ref<rh::GameObject> m_text;    // the floating "+5"
  bool m_stop = false;
  rh::Ref<rh::Transform> m_target;   // the magnet drawing the coin

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;

  void OnActiveCoin(bool active);

 private:
  rh::Subscriptions subs_;
  void Collect();
};
