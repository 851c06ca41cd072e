#pragma once
// Ground, walls and borders drawn in the level editor as polygons or rectangles: the outline
// becomes the object's polygon collider and, when it has one, its polygon picture.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class LevelShape : public rh::Component {
 public:
  RH_COMPONENT_TYPE(LevelShape)
  std::vector<rh::Vec2> m_points;  // local outline
  bool m_themed = true;            // drawn in the level theme's ground pictures
  void Awake() override;
};
