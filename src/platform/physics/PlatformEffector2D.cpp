#include "platform/physics/PlatformEffector2D.h"

#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

namespace rh {
namespace {
std::vector<FieldInfo> Fields() {
  using RH_CURRENT_TYPE = PlatformEffector2D;
  std::vector<FieldInfo> f;
  Effector2D::AppendFields(f);
  f.push_back(RH_FIELD(useOneWay));
  f.push_back(RH_FIELD(surfaceArc));
  f.push_back(RH_FIELD(rotationalOffset));
  return f;
}
[[maybe_unused]] const bool kRegistered =
    ComponentRegistry::Register<PlatformEffector2D>(PlatformEffector2D::kTypeName, Fields());

// Upward speeds below this are contact jitter, not a body rising through the platform.
constexpr float kRisingSpeed = 0.05f;
}  // namespace

bool PlatformEffector2D::AllowsContact(Vec2 normal, Vec2 relativeVelocity) const {
  if (!useOneWay) return true;
  const float angle = (transform()->rotation() + rotationalOffset) * kDeg2Rad;
  const Vec2 up{-std::sin(angle), std::cos(angle)};
  const float halfArc = std::clamp(surfaceArc, 0.0f, 360.0f) * 0.5f * kDeg2Rad;
  // Strictly inside the arc: with the usual 180° a body meeting the platform side-on passes.
  if (Vec2::Dot(normal.Normalized(), up) <= std::cos(halfArc) + 1e-3f) return false;
  return Vec2::Dot(relativeVelocity, up) <= kRisingSpeed;
}

}  // namespace rh
