#pragma once
// A lever. The ball swings its arm (a body on a hinge, m_switchJoin); the arm's angle sets
// the state: a normal lever turns on at 45 degrees or less and off at 315 or more, a mirrored
// one (m_invert) the other way round. The lever the ball touched last is the master: only it
// plays the lever sound and sends its trigger keys (one sound and one message per key, in
// order) at each change, and its pose is copied by the levers of the same sync key. Until
// the ball has touched a lever there is no master.
#include <string>
#include <vector>

#include "platform/event/Event.h"
#include "platform/event/Subscriptions.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace rh {
struct AuthoredObject;
}

class ObjectSwitch : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectSwitch)

  // The master's arm each frame: local position, local angle, sync key, state. (Not in the
  // trace: it is raised every frame.)
  static inline rh::Event<rh::Vec3, float, std::string, bool> s_syncTransformEvent;
  // Names the master lever.
  static inline rh::Event<rh::Transform*> s_masterEvent{"s_masterEvent"};

  std::vector<std::string> m_keys;
  std::string m_syncKey = "SYNC-KEY-1";
  bool m_invert = false;
  rh::Ref<rh::Transform> m_switchJoin;  // the arm
  rh::Ref<rh::Transform> m_switchIcon;  // turned to the arm's angle
  bool m_on = false;
  bool m_master = false;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
  void OnSyncTransform(rh::Vec3 position, float angle, std::string syncKey, bool state);
  void OnMaster(rh::Transform* master);

  // The level tools' setting of the arm for a normal or mirrored lever: the arm at 320 or 42
  // degrees, its hinge limits (0, -80) or (0, 80), the icon at the arm's angle, the dial of
  // the base ("base") mirrored with it.
  static void InitDirection(rh::AuthoredObject& lever);

 private:
  void SetState(bool on);
  rh::Subscriptions m_subs;
};
