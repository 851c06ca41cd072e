/*
 * Turns a camera's transform and half height into one world-to-pixel matrix, and keeps the shared
 * list of enabled cameras that main() searches. Both point conversions and the view box use that
 * matrix, forward or inverted, so they agree with each other. OnEnable and OnDisable maintain the
 * list.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

namespace rh {

RH_REGISTER_COMPONENT(Camera, RH_FIELD(orthographicSize), RH_FIELD(backgroundColor));

// At least 1, like the height, so aspect() cannot divide by zero.
int Camera::pixelWidth() const { return std::max(1, Device::Info().screenWidth); }
int Camera::pixelHeight() const { return std::max(1, Device::Info().screenHeight); }
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

Mat2D Camera::WorldToScreenMatrix(int width, int height) const {
  const Transform* t = transform();
  const Vec2 eye = t ? t->position().xy() : Vec2{};
  const float rot = t ? t->rotation() : 0.0f;
  // With orthographicSize 4.21875 and height 1080, k = 1080 / 8.4375 = 128. The floor keeps a zero
  // or negative size from dividing by zero or mirroring the view.
  const float k = float(height) / (2.0f * std::max(orthographicSize, 1e-6f));  // pixels per unit
  // screen = centre + scale(k, -k) · rotate(-rot) · (p − eye)
  const Mat2D view = Mat2D::TRS({0, 0}, -rot, {1, 1}) * Mat2D{1, 0, 0, 1, -eye.x, -eye.y};
  const Mat2D toPixels{k, 0, 0, -k, float(width) * 0.5f, float(height) * 0.5f};
  return toPixels * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 p = WorldToScreenMatrix(pixelWidth(), pixelHeight()).Apply(world.xy());
  const float camZ = transform() ? transform()->position().z : 0.0f;
  return {p.x, p.y, world.z - camZ};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 p = WorldToScreenMatrix(pixelWidth(), pixelHeight()).Inverse().Apply(screen.xy());
  const float camZ = transform() ? transform()->position().z : 0.0f;
  // Adds back the camera z that WorldToScreenPoint subtracts.
  return {p.x, p.y, camZ + screen.z};
}

Bounds Camera::ViewBounds(int width, int height) const {
  const Mat2D inv = WorldToScreenMatrix(width, height).Inverse();
  Vec2 lo{kInfinity, kInfinity}, hi{-kInfinity, -kInfinity};
  // All four corners count, since a rotated camera sees a tilted rectangle whose extremes can be
  // at any of them.
  for (Vec2 c : {Vec2{0, 0}, Vec2{float(width), 0}, Vec2{0, float(height)}, Vec2{float(width), float(height)}})
    Encapsulate(lo, hi, inv.Apply(c));
  return Bounds::FromMinMax(lo, hi);
}

Camera* Camera::main() {
  for (Camera* c : enabled_)
    if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
  return enabled_.empty() ? nullptr : enabled_.front();
}

void Camera::OnEnable() {
  // The search keeps a camera from being listed twice.
  if (std::find(enabled_.begin(), enabled_.end(), this) == enabled_.end()) enabled_.push_back(this);
}

void Camera::OnDisable() { enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end()); }

}  // namespace rh
