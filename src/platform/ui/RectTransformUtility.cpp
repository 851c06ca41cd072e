/*
 * Converts points between screen pixels and elements by way of world space: the root canvas's
 * worldToPixels matrix, or its inverse, links pixels to world, and the element's inverse world
 * matrix links world to local.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rh {

bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screen, Vec2& local) {
  if (!rt) return false;
  const Canvas* canvas = Canvas::RootCanvasOf(rt->gameObject());
  if (!canvas) return false;
  const Vec2 world = canvas->worldToPixels().Inverse().Apply(screen);
  local = rt->transform()->worldMatrix().Inverse().Apply(world);
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screen) {
  Vec2 local;
  // The conversion must come first: `local` is only filled in when it succeeds.
  return ScreenPointToLocalPointInRectangle(rt, screen, local) && rt->rect().Contains(local);
}

bool CanvasWorldToScreenPoint(const GameObject* g, Vec2 world, Vec2& screen) {
  const Canvas* canvas = Canvas::RootCanvasOf(g);
  if (!canvas) return false;
  screen = canvas->worldToPixels().Apply(world);
  return true;
}

}  // namespace rh
