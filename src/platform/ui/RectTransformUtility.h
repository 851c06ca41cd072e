#pragma once
// Conversions between screen pixels (origin top-left, y down) and UI elements, through the
// root canvas the element is drawn on (as last placed by the layout).
#include "platform/math/Math.h"

namespace rh {

class GameObject;
class RectTransform;

// The local point of `rt` under a screen point. False when it is on no canvas.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screen, Vec2& local);
// True when the screen point is inside the element's rectangle.
bool RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screen);
// The screen point of a world position on the canvas that draws `g`. False when on none.
bool CanvasWorldToScreenPoint(const GameObject* g, Vec2 world, Vec2& screen);

}  // namespace rh
