/*
 * Fits a canvas to an output size: works out the scale, sizes the rectangle in canvas units, poses
 * it before its camera or in screen pixels, and keeps the matrix from world to output pixels.
 * Enabled canvases enter a shared static list, from which SortedRoots picks the roots in drawing
 * order. Canvases nested under another enabled one are left out there and are not placed by Awake.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Device.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/RectTransform.h"

namespace rh {

RH_REGISTER_COMPONENT(Canvas, RH_FIELD(renderMode), RH_FIELD(worldCamera), RH_FIELD(planeDistance),
                      RH_FIELD(sortingOrder), RH_FIELD(referenceResolution), RH_FIELD(matchWidthOrHeight),
                      RH_FIELD(screenMatchMode), RH_FIELD(referencePixelsPerUnit));

namespace {
void SetPoseIfChanged(Transform* t, Vec3 position, float rotation, Vec3 scale) {
  if (!(t->position() == position)) t->SetPosition(position);
  if (t->rotation() != rotation) t->SetRotation(rotation);
  if (!(t->localScale() == scale)) t->SetLocalScale(scale);
}
}  // namespace

// Blends the two ratios as logarithms, so that halving and doubling cancel out. With reference
// 1920 × 1080, output 960 × 2160 and match 0.5, the logs are -1 and 1 and the scale is 1, where a
// plain average would give 1.25; Expand takes the smaller ratio, 0.5.
float Canvas::ScaleFactorFor(Vec2 reference, float match, int width, int height, ScreenMatchMode mode) {
  if (reference.x <= 0 || reference.y <= 0 || width <= 0 || height <= 0) return 1;
  if (mode == ScreenMatchMode::Expand) return std::min(float(width) / reference.x, float(height) / reference.y);
  const float lw = std::log2(float(width) / reference.x);
  const float lh = std::log2(float(height) / reference.y);
  return std::exp2(Lerp(lw, lh, Clamp01(match)));
}

Camera* Canvas::renderCamera() const {
  if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  Camera* c = worldCamera.get();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

RectTransform* Canvas::rectTransform() const { return RectOf(gameObject()); }

bool Canvas::isRootCanvas() const {
  // Starts at the parent and skips disabled canvases, so disabling an outer canvas can make an
  // inner one a root.
  for (const GameObject* g = gameObject() ? gameObject()->parentObject() : nullptr; g; g = g->parentObject())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const { return RootCanvasOf(gameObject()); }

Canvas* Canvas::RootCanvasOf(const GameObject* g) {
  Canvas* found = nullptr;
  // Keeps climbing after a match, so the outermost enabled canvas wins.
  for (; g; g = g->parentObject())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) found = c;
  return found;
}

void Canvas::UpdatePlacement(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  scale_ = ScaleFactorFor(width, height);
  placedW_ = width;
  placedH_ = height;
  RectTransform* rt = rectTransform();
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  const Vec2 size{float(width) / scale_, float(height) / scale_};
  if (!(rt->pivot() == Vec2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
  if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);

  if (Camera* cam = renderCamera()) {
    const Transform* ct = cam->transform();
    const Vec3 eye = ct->position();
    // The view is twice orthographicSize high: size 5 on 1000 pixels gives 0.01 world units per
    // pixel, and at scale 2 a canvas unit is 0.02.
    const float worldPerPixel = 2.0f * std::max(cam->orthographicSize, 1e-6f) / float(height);
    const float k = worldPerPixel * scale_;
    SetPoseIfChanged(transform(), {eye.x, eye.y, eye.z + planeDistance}, ct->rotation(), {k, k, 1});
    worldToPixels_ = cam->WorldToScreenMatrix(width, height);
  } else {
    SetPoseIfChanged(transform(), {float(width) * 0.5f, float(height) * 0.5f, 0}, 0, {scale_, scale_, 1});
    // Flips y, since the canvas lies y up and output pixels run down: y = 0 maps to height.
    worldToPixels_ = Mat2D{1, 0, 0, -1, 0, float(height)};
  }
  rt->Sync();
}

void Canvas::SortedRoots(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : enabled_)
    if (c->IsAlive() && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void Canvas::ForgetAll() { enabled_.clear(); }

void Canvas::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
  if (isRootCanvas()) UpdatePlacement(Device::Info().screenWidth, Device::Info().screenHeight);
}

void Canvas::OnEnable() {
  // A canvas must not be listed twice, or SortedRoots would return it twice.
  if (std::find(enabled_.begin(), enabled_.end(), this) == enabled_.end()) enabled_.push_back(this);
}

void Canvas::OnDisable() { std::erase(enabled_, this); }

}  // namespace rh
