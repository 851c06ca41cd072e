#pragma once
// What the headless driver needs for `click NAME`: the object to click and the screen pixel
// to put a finger on (press it for one frame there, lift it the next).
#include <optional>
#include <string>

#include "platform/math/Math.h"

namespace rh {

class GameObject;
class Scene;

// The screen-pixel centre (origin top-left) of a UI element's rectangle, or of a world
// object (its renderer's bounds, else its position) through the main camera. Empty when the
// object is on no canvas and there is no camera. Lays the canvases out first.
std::optional<Vec2> ScreenPointOf(const GameObject* g);

// True when a finger put on the element's centre would reach it (or something of its own):
// it is on a canvas, on screen, and nothing that takes pointers is drawn over that point.
bool TapReaches(const GameObject* g);

// The first active object named `nameOrPath` in the scene (depth first, roots in order), or
// with a slash path ("PanelPause/button-close") the first active object at the end of that
// path, starting from a root or from any object of the first name. Null when none.
GameObject* FindClickable(const Scene& scene, const std::string& nameOrPath);
// The same in the active scene, then in the objects that survive scene switches.
GameObject* FindClickable(const std::string& nameOrPath);

}  // namespace rh
