#pragma once
// Finds the UI elements under a screen point: graphics with raycastTarget on active objects,
// inside every RectMask2D above them, not under a CanvasGroup that lets pointers through.
// The first result is the top-most: the highest canvas sorting order, then the element
// drawn last (hierarchy order).
#include <vector>

#include "platform/math/Math.h"

namespace rh {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  int depth = 0;  // drawing order within the canvas
};

// Replaces `out`, top-most first. Uses the canvases as last placed.
void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);
// The top-most element under the point, or null.
GameObject* RaycastTop(Vec2 screen);

}  // namespace rh
