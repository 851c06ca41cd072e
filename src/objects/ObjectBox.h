#pragma once
// A pushable box. Platforms carry it like the ball (see Riders.h) and give it back with
// Reset(); it presses plates and passes through teleports.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class ObjectBox : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectBox)

  rh::Ref<rh::Transform> parent;  // where it lived when created: its home parent
  rh::Vec3 m_scale{1, 1, 1};     // its local scale when created

  void Awake() override;
  // Back under `parent` where it stands now, at its own scale, interpolated again.
  void Reset();
};
