#pragma once
// A circle around the offset. Under a non-uniform scale it takes the larger axis.
#include "platform/physics/Collider2D.h"

namespace rh {

class CircleCollider2D final : public Collider2D {
 public:
  RH_COMPONENT_TYPE(CircleCollider2D)
  float radius() const { return radius_; }
  void SetRadius(float r);
  static std::vector<FieldInfo> Fields();

 protected:
  void GetGeometry(const Mat2D& toSpace, ShapeGeometry& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace rh
