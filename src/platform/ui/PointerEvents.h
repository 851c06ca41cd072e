#pragma once
// What a pointer (a finger, or the mouse as finger 0) tells the UI, and the small interfaces
// a component implements to hear it. The event system sends each event to the element under
// the pointer and, when that element does not handle it, to the first ancestor that does.
//
//   class ArrowButton : public rh::Component, public rh::PointerEnterHandler {
//     void OnPointerEnter(const rh::PointerEventData& e) override { held_ = true; }
//   };
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"

namespace rh {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;           // screen pixels, origin top-left, y down
  Vec2 delta;              // since the previous frame
  Vec2 pressPosition;      // where the pointer went down
  Ref<GameObject> pointerCurrentRaycast;  // the top-most element under the pointer
  Ref<GameObject> pointerEnter;           // the element it is over (enter was sent)
  Ref<GameObject> pointerPress;           // the element that took the press
  Ref<GameObject> rawPointerPress;        // what was under the pointer when it went down
  Ref<GameObject> pointerDrag;            // the element that takes drags
  bool eligibleForClick = false;
  bool dragging = false;
  double clickTime = 0;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
// Sent when a press lands on an element that takes drags, before any movement.
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(const PointerEventData& eventData) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace rh
