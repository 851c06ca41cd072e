#pragma once
// The root of a UI tree. Its rectangle is the screen measured in canvas units: the reference
// resolution (1920 × 1080) scaled to the output by matching width and height (0.5 weighs
// both alike), so the layout looks the same on every screen shape. In Expand mode the scale
// is the one at which the whole reference area fits the screen, so the canvas is at least
// 1920 × 1080 units on every shape: a layout made for 16:9 fits on 4:3 and on 21:9 alike,
// with more room at the sides or at the top and bottom.
//
// Screen-space-camera mode: the canvas stands in front of its camera and is scaled so that an
// element's world position is the world point it covers on screen (the HUD flies icons from
// world items to counters by world positions). It follows the camera's position and
// rotation every frame, so it stays fixed on screen. Without a camera (overlay mode) the
// canvas lies in screen pixels, y up. Canvases draw after the world in `sortingOrder`.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace rh {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

template <>
struct EnumNames<ScreenMatchMode> {
  static const std::vector<std::pair<const char*, ScreenMatchMode>>& Get() {
    static const std::vector<std::pair<const char*, ScreenMatchMode>> names = {
        {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}, {"Expand", ScreenMatchMode::Expand}};
    return names;
  }
};

template <>
struct EnumNames<RenderMode> {
  static const std::vector<std::pair<const char*, RenderMode>>& Get() {
    static const std::vector<std::pair<const char*, RenderMode>> names = {
        {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}};
    return names;
  }
};

class Canvas final : public Component {
 public:
  RH_COMPONENT_TYPE(Canvas)

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;          // camera mode: the camera it stands in front of
  float planeDistance = 100;        // world units in front of that camera (along +z)
  int sortingOrder = 0;
  Vec2 referenceResolution{1920, 1080};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;  // 0 matches width, 1 height (MatchWidthOrHeight mode)
  // Canvas units per world unit of art (skeleton views use it to size rigs).
  float referencePixelsPerUnit = 128;

  // Places, scales and sizes the canvas for an output of w × h pixels.
  void UpdatePlacement(int width, int height);
  // Output pixels per canvas unit, as last placed.
  float scaleFactor() const { return scale_; }
  // World space → output pixels, as last placed (y down).
  const Mat2D& worldToPixels() const { return worldToPixels_; }
  int placedWidth() const { return placedW_; }
  int placedHeight() const { return placedH_; }
  // The camera in use: the world camera in camera mode, else null.
  Camera* renderCamera() const;
  // True when no ancestor has a canvas (nested canvases draw with their root).
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  RectTransform* rectTransform() const;

  static float ScaleFactorFor(Vec2 reference, float match, int width, int height,
                              ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight);
  // Output pixels per canvas unit for an output of width × height with this canvas's settings.
  float ScaleFactorFor(int width, int height) const {
    return ScaleFactorFor(referenceResolution, matchWidthOrHeight, width, height, screenMatchMode);
  }
  // Enabled root canvases, lowest sorting order first (ties in enabling order).
  static void SortedRoots(std::vector<Canvas*>& out);
  // The root canvas above an object, or null.
  static Canvas* RootCanvasOf(const GameObject* g);
  static void ForgetAll();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scale_ = 1;
  Mat2D worldToPixels_;
  int placedW_ = 0, placedH_ = 0;
  static inline std::vector<Canvas*> enabled_;
};

}  // namespace rh
