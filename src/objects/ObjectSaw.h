#pragma once
// A saw blade travelling back and forth along a path at one speed, one pass from the first
// point to the last taking m_moveTime seconds. The blade (m_saw) carries the ObjectSawChild
// that hurts the ball. The path is the polyline the saw is drawn as in the level (the content
// tool writes its points here as world positions).
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"

class ObjectSaw : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectSaw)

  std::vector<rh::Vec3> m_path;  // world points the blade passes, in order (the level's polyline)
  float m_moveTime = 4;
  int m_healthReduce = 20;
  rh::Ref<rh::Transform> m_saw;

  void Awake() override;
  void OnDestroy() override;

 private:
  rh::TweenHandle move_;
};
