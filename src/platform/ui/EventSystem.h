#pragma once
// Turns fingers into UI events. Every frame it reads rh::Input::touches() (the mouse is
// finger 0) and, per finger:
//   lands          enter (on the element and its ancestors), down, then a possible drag
//   moves          exit / enter as it slides off and onto elements; drag once it has moved
//                  more than pixelDragThreshold (a drag of another element than the pressed
//                  one cancels the press: up now, no click)
//   lifts          up, click (when lifted over the element it went down on), end of drag,
//                  then exit from everything it was over
// Down, up, click and drags go to the element under the finger or the first ancestor that
// handles them; enter and exit go to each object entered or left.
#include <vector>

#include "platform/app/Input.h"
#include "platform/ui/PointerEvents.h"

namespace rh {

class EventSystem {
 public:
  static EventSystem& current();

  float pixelDragThreshold = 10;

  // One frame of pointer input from rh::Input.
  void Process() { ProcessTouches(Input::touches()); }
  // One frame with these fingers down (any finger missing since last frame is lifted).
  void ProcessTouches(const std::vector<Touch>& touches);
  // Forgets every finger without sending anything (engine reset).
  void Reset();
  // Lifts every finger without a click (the game lost focus with fingers down): up, end of
  // drag and exit are sent as for a lift, so controls do not stay pressed or entered.
  void CancelAll();

  bool IsPointerOverGameObject(int pointerId) const;
  // The state of a finger that is down, or null.
  const PointerEventData* pointer(int pointerId) const;
  size_t pointerCount() const { return pointers_.size(); }

 private:
  struct Pointer {
    PointerEventData data;
    std::vector<Ref<GameObject>> hovered;  // every object enter was sent to
    bool seen = false;
  };
  void Press(Pointer& p);
  void Move(Pointer& p);
  void Release(Pointer& p);
  void Drag(Pointer& p);
  void ExitAndEnter(Pointer& p, GameObject* now);

  std::vector<Pointer> pointers_;
};

}  // namespace rh
