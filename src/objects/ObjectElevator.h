#pragma once
// An elevator: its floor rides up and down the shaft when its key's state changes on the
// trigger channel (a lever, a pressure plate). A normal elevator goes up on true and down on
// false; an inverted one (m_topToBot) the other way round. A trip reversed half-way keeps its
// speed, so it takes as long back as it took to get there.
#include <string>

#include "platform/event/Subscriptions.h"
#include "platform/math/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

class ObjectElevator : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectElevator)

  static constexpr float MIN_Y = 0.5f;  // local y of the floor at the bottom

  std::string m_key;
  float m_time = 4;         // seconds for a full trip
  float m_height = 4;       // height of the shaft
  bool m_topToBot = false;  // true sends it down
  rh::Ref<rh::Transform> m_floor;
  // Presentation: the shaft drawn m_height high, and the cable from the pulley under the top
  // beam down to the floor (both optional).
  rh::Ref<rh::SpriteRenderer> m_shaft;
  rh::Ref<rh::SpriteRenderer> m_cable;

  bool m_state = false;
  rh::Ref<rh::GameObject> m_sound;  // the motion hum while it plays

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void OnTrigger(std::string key, bool state);

  // For the level tools.
  float GetDistanceMove() const { return m_height - 1.1f; }
  float GetHeight() const { return m_height; }
  bool IsTop() const { return m_topToBot; }
  rh::Vec2 GetTopPos() const;
  rh::Vec2 GetBotPos() const;

  // Seconds left of a trip that set out from the end at local y `startY`, for a floor now at
  // local y `y`: m_time less the time already covered at the elevator's one speed. Never
  // negative, wherever the floor is.
  float TripTime(float y, float startY) const;

 private:
  void MoveUp();
  void MoveDown();
  void StartSound();
  void StopSound();
  void ResizeCable();
  rh::Subscriptions subs_;
};
