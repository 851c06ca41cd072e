#pragma once
// A picture on the canvas: a sprite (or flat colour without one) filling the rectangle.
//   Simple: the whole sprite stretched over the rectangle (or fitted, with preserveAspect).
//   Sliced: nine-slice; the sprite's borders keep their size in canvas units.
//   Filled: only `fillAmount` of it, growing from `fillOrigin` horizontally, vertically or
//           round the centre (radial 360, clockwise unless told otherwise).
// A sprite's native size is its size in pixels, one canvas unit per pixel.
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace rh {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.

template <>
struct EnumNames<ImageType> {
  static const std::vector<std::pair<const char*, ImageType>>& Get() {
    static const std::vector<std::pair<const char*, ImageType>> names = {
        {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
    return names;
  }
};
template <>
struct EnumNames<FillMethod> {
  static const std::vector<std::pair<const char*, FillMethod>>& Get() {
    static const std::vector<std::pair<const char*, FillMethod>> names = {
        {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}};
    return names;
  }
};

class UIImage final : public Graphic {
 public:
  RH_COMPONENT_TYPE(UIImage)

  Sprite sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // The sprite's size in canvas units (zero without a sprite).
  Vec2 nativeSize() const;
  // Makes the rectangle the sprite's native size (anchors collapse to a point).
  void SetNativeSize();

  // The drawn geometry in local units, replacing `out`.
  void BuildGeometry(std::vector<UiPolygon>& out) const;
  void Draw(UiDraw& ui) const override;

 private:
  mutable std::vector<UiPolygon> geometry_;
};

}  // namespace rh
