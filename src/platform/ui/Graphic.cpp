/*
 * Gives graphics their shared behaviour: finding their rectangle and root canvas, combining the
 * colour multipliers, and a rectangular hit test.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/FieldIO.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rh {

RectTransform* Graphic::rectTransform() const {
  // Looked up again while the reference is empty, so a RectTransform added later is still found.
  if (!rect_) rect_ = RectOf(gameObject());
  return rect_.get();
}

Canvas* Graphic::canvas() const { return Canvas::RootCanvasOf(gameObject()); }

Color Graphic::drawColor() const {
  // Authored alpha 0.8, tint alpha 0.5 and visibility 0.5 give 0.2.
  Color c = color * tint_;
  c.a *= visibility_;
  return c;
}

bool Graphic::Raycast(Vec2 localPoint) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->rect().Contains(localPoint);
}

void Graphic::Awake() {
  // Drawing and hits need a rectangle, so one is added when missing.
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

std::vector<FieldInfo> Graphic::BaseFields() {
  return {MakeField("color", &Graphic::color, "color"), MakeField("raycastTarget", &Graphic::raycastTarget, "raycastTarget")};
}

}  // namespace rh
