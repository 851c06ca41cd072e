#pragma once
// The orthographic world camera. Its transform gives the centre and the rotation (a shake
// rotates it); `orthographicSize` is half the view height in world units and the width
// follows the output's aspect. Screen points are output pixels, origin top-left, y down
// (the same as touches); z of a screen point is the distance in front of the camera.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"
#include "platform/scene/Component.h"

namespace rh {

class Camera final : public Component {
 public:
  RH_COMPONENT_TYPE(Camera)

  float orthographicSize = 4.21875f;
  Color backgroundColor{0.55f, 0.78f, 0.93f, 1};

  // The output the game draws to (the device's screen size).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // World → output pixels for an output of the given size.
  Mat2D WorldToScreenMatrix(int width, int height) const;
  // The smallest world box holding everything visible on such an output.
  Bounds ViewBounds(int width, int height) const;

  // The first enabled camera tagged "MainCamera", else the first enabled camera; may be null.
  static Camera* main();
  static const std::vector<Camera*>& allCameras() { return enabled_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<Camera*> enabled_;
};

}  // namespace rh
