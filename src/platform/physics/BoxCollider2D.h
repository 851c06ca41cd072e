#pragma once
// A box of `size` centred on the offset, optionally with rounded corners (edgeRadius grows it
// outward).
#include "platform/physics/Collider2D.h"

namespace rh {

class BoxCollider2D final : public Collider2D {
 public:
  RH_COMPONENT_TYPE(BoxCollider2D)
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float r);
  static std::vector<FieldInfo> Fields();

 protected:
  void GetGeometry(const Mat2D& toSpace, ShapeGeometry& out) const override;

 private:
  Vec2 size_{1, 1};
  float edgeRadius_ = 0;
};

}  // namespace rh
