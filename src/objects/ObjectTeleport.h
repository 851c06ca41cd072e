#pragma once
// A teleport: a body that comes into its mouth (the ball, a box, a chasing monster, a bullet)
// comes out of every other teleport whose private key is this one's public key, growing out
// of it in a tenth of a second, at the speed it went in but in the exit's direction. Two
// teleports whose keys point at each other are a two-way pair.
//
// A teleport does not take back what it let out while that is still in front of it (its safe
// zone): a body is free to go in again once it has left the teleport's ObjectTeleportChild
// sensor, which encloses the mouth and the safe zone.
#include <string>
#include <vector>

#include "platform/event/Event.h"
#include "platform/event/Subscriptions.h"
#include "platform/math/Math.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Component.h"

class ObjectTeleport : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectTeleport)

  static constexpr float GROW_TIME = 0.1f;

  // (key, the sending teleport, the body, its velocity), heard by every teleport of the level.
  static inline rh::Event<std::string, ObjectTeleport*, rh::GameObject*, rh::Vec2> m_trigger;

  std::string m_privateKey = "PRIVATE_KEY";  // what it receives on
  std::string m_publicKey = "PUBLIC_KEY";    // what it sends on
  rh::Ref<rh::Transform> m_showPoint;        // where bodies come out
  rh::Ref<rh::Transform> m_startShowPoint;   // the exit runs from here toward m_showPoint
  rh::Ref<rh::BoxCollider2D> m_safeZone;     // in front of the exit
  std::vector<rh::Ref<rh::GameObject>> m_ignoreObj;   // bodies it will not take in
  std::vector<rh::Ref<rh::GameObject>> m_growingObj;  // bodies coming out of it now

  void Awake() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;

  void OnTeleport(std::string key, ObjectTeleport* sender, rh::GameObject* body, rh::Vec2 velocity);
  void RemoveIgnore(rh::GameObject* body);

  // The exit's direction (x and y of the normalised vector from m_startShowPoint to m_showPoint).
  rh::Vec2 ExitDirection() const;
  bool Ignores(const rh::GameObject* body) const;
  bool IsGrowing(const rh::GameObject* body) const;

 private:
  void GrowOut(rh::GameObject* body, ObjectTeleport* sender, rh::Vec2 direction);
  void Grown(rh::GameObject* body, ObjectTeleport* sender);
  rh::Subscriptions subs_;
};
