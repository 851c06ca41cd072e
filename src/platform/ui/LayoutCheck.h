#pragma once
// Checks the screen as laid out now, from the rectangles the UI computes (nothing is judged
// from pixels). The elements are the controls (buttons, toggles, sliders and event-trigger
// pads) and the labels (texts, by the ink they draw), on every canvas:
//
//   off screen   an element partly outside the screen (one wholly outside is parked there,
//                as a button that slides in, and is left alone)
//   overlap      two controls whose rectangles share more than a sliver, or a label drawn
//                over a control or another label, when neither holds the other
//   covered      a control whose taps land on something drawn over it (a banner strip, a
//                picture): sampled at nine points of its rectangle
//
// Elements behind a modal layer (a graphic drawn over the whole screen that takes pointers,
// such as a popup's dimmer) are out of reach and not checked; invisible branches (alpha 0)
// neither. A label that is part of a control (under it) is that control's business.
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace rh {

class GameObject;

struct LayoutFault {
  enum class Kind { OffScreen, Overlap, Covered };
  Kind kind = Kind::OffScreen;
  std::string element;  // the object's path from its root, "HomeUI/main/button-play"
  std::string other;    // the other element (overlap, covered)
  Rect rect;            // the element's rectangle in screen pixels (origin top-left)
  Rect otherRect;
  std::string Describe() const;
};

// The faults of the current layout on a screen of width × height pixels (the canvases are
// laid out for it first).
std::vector<LayoutFault> CheckLayout(int width, int height);

// "Popups/popup-store/panel/button-close".
std::string ObjectPath(const GameObject* g);

}  // namespace rh
