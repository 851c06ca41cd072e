#pragma once
// A mask shape for renderers whose maskInteraction is VisibleInsideMask or
// VisibleOutsideMask: the rectangle of a sprite around its pivot, or a box. It draws nothing
// itself. Every active mask applies to every renderer that interacts with masks.
#include "platform/render/MaskClip.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace rh {

class SpriteMask final : public Component {
 public:
  RH_COMPONENT_TYPE(SpriteMask)

  Sprite sprite;       // the shape; without one the box below is used
  Vec2 size{1, 1};     // box size in local units
  Vec2 offset{0, 0};   // box centre in local units

  // The shape's corners in world units; false when it has no area.
  bool WorldOutline(ConvexOutline& out) const;
};

}  // namespace rh
