#pragma once
// The sensor round a teleport's mouth and safe zone: a body that leaves it is forgotten by the
// teleport and may be taken in again.
#include "platform/scene/Component.h"

class ObjectTeleport;

class ObjectTeleportChild : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectTeleportChild)
  rh::Ref<ObjectTeleport> m_teleport;
  void OnTriggerExit2D(rh::Collider2D* other) override;
};
