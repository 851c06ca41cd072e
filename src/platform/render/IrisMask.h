#pragma once
// The iris of the level and home transitions: the whole screen dark except a circular window
// of diameter `side` centred on a world point. Drawn over everything else, the UI included.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace rh {

class IrisMask final : public Component {
 public:
  RH_COMPONENT_TYPE(IrisMask)

  Vec3 center;                 // world point of the window's centre
  Ref<Transform> target;       // when set, the window is centred on it instead
  float side = 0;              // window diameter; 0 darkens everything
  // `side` is measured in units for which the output is this many tall (the UI reference
  // height, so 3000 clears any screen); 0 measures it in world units.
  float referenceHeight = 1080;
  Color color = Color::Black();

  Vec3 windowCenter() const;
  float WindowRadiusPixels(int outputHeight, float pixelsPerWorldUnit) const;
  // `worldToPixels` is the main camera's matrix for this output.
  void DrawOverlay(DrawList& draw, const Mat2D& worldToPixels, int width, int height) const;

 private:
  mutable std::vector<Vertex> vertices_;
  mutable std::vector<int> indices_;
};

}  // namespace rh
