#pragma once
// A scrolling view: `content` moves inside `viewport` (give the viewport a RectMask2D) when
// dragged, horizontally and/or vertically, keeps moving with inertia after the finger lifts,
// and is held inside the viewport: Clamped stops at the edges, Elastic lets it go past and
// springs back. Content smaller than the viewport rests at its pivot side. The mouse wheel
// over the view scrolls it too (a list that only goes sideways takes the wheel's turns
// sideways), by `scrollSensitivity` canvas units a notch, held inside the viewport.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/PointerEvents.h"

namespace rh {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

template <>
struct EnumNames<MovementType> {
  static const std::vector<std::pair<const char*, MovementType>>& Get() {
    static const std::vector<std::pair<const char*, MovementType>> names = {
        {"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic},
        {"Clamped", MovementType::Clamped}};
    return names;
  }
};

class ScrollRect final : public Component,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler {
 public:
  RH_COMPONENT_TYPE(ScrollRect)

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;       // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 120;    // canvas units per wheel notch

  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }
  // 0..1 per axis: (0, 0) shows the bottom-left of the content, (1, 1) the top-right.
  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 n);

  void OnInitializePotentialDrag(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

  // How far the content must move (in the viewport's space) to be back inside, if it moved
  // by `delta` first.
  Vec2 CalculateOffset(Vec2 delta);

 private:
  RectTransform* View() const;
  // Moves the content by this frame's wheel turns when the mouse is over the view.
  void Wheel();
  bool Bounds(Rect& view, Rect& contentBox);
  void SetContentPosition(Vec2 p);

  Vec2 velocity_;
  Vec2 pointerStart_, contentStart_, prevPosition_;
  bool dragging_ = false;
};

}  // namespace rh
