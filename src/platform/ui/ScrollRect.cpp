/*
 * Turns drags, wheel turns and leftover velocity into changes of the content's anchored position.
 * Drag events place the content relative to where it was grabbed, while LateUpdate applies the
 * wheel, springs back or coasts, and measures a drag's velocity from the content's movement
 * between frames. Moves from all three are checked with CalculateOffset against the viewport and
 * written through SetContentPosition. OnBeginDrag has to succeed before OnDrag does anything,
 * because it records both start points and sets dragging_.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/app/Input.h"
#include "platform/scene/FieldIO.h"
#include "platform/time/Time.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace rh {

RH_REGISTER_COMPONENT(ScrollRect, RH_FIELD(content), RH_FIELD(viewport), RH_FIELD(horizontal), RH_FIELD(vertical),
                      RH_FIELD(movementType), RH_FIELD(elasticity), RH_FIELD(inertia), RH_FIELD(decelerationRate),
                      RH_FIELD(scrollSensitivity));

namespace {
float& Axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float AxisOf(const Vec2& v, int a) { return a == 0 ? v.x : v.y; }

// How far a finger pulling `over` past the edge moves content: less and less the further.
float RubberDelta(float over, float viewSize) {
  // The result nears viewSize but never reaches it, and keeps the sign of `over`. With a view of
  // 1000, pulling 200 past gives (1 - 1/1.11) * 1000, about 99, and pulling 1000 gives about 355.
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

// Measures the content in the viewport's local space by converting its world corners, so a scaled
// or rotated content gets its enclosing box. False, with both outputs unusable, when there is no
// content or view.
bool ScrollRect::Bounds(Rect& view, Rect& box) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return false;
  view = v->rect();
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Vec2 lo{kInfinity, kInfinity}, hi{-kInfinity, -kInfinity};
  for (const Vec3& w : corners) {
    const Vec3 p = v->transform()->InverseTransformPoint(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  // Content smaller than the view counts as view-sized, resting at its pivot side.
  const Vec2 pivot = c->pivot();
  const float excessX = view.width - box.width, excessY = view.height - box.height;
  if (excessX > 0) {
    box.x -= excessX * pivot.x;
    box.width = view.width;
  }
  if (excessY > 0) {
    // A view 500 high with content 300 high and pivot.y 1 lowers the box's bottom by 200, so the
    // top edges are the ones that must meet.
    box.y -= excessY * pivot.y;
    box.height = view.height;
  }
  return true;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) {
  Vec2 offset;
  Rect view, box;
  if (movementType == MovementType::Unrestricted || !Bounds(view, box)) return offset;
  // `delta` is added unconverted to a box in viewport space. Bounds made the box at least
  // view-sized, so at most one edge per axis can be inside the view: a left edge 30 past the
  // view's gives offset.x -30.
  const Vec2 mn = box.min() + delta, mx = box.max() + delta;
  if (horizontal) {
    if (mn.x > view.x) offset.x = view.x - mn.x;
    else if (mx.x < view.x + view.width) offset.x = view.x + view.width - mx.x;
  }
  if (vertical) {
    if (mx.y < view.y + view.height) offset.y = view.y + view.height - mx.y;
    else if (mn.y > view.y) offset.y = view.y - mn.y;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vec2 now = c->anchoredPosition();
  // A switched-off axis keeps its present value whatever the caller worked out.
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (!(p == now)) c->SetAnchoredPosition(p);
}

// A touch stops a coasting list at once, even if it never becomes a drag.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  RectTransform* c = content.get();
  if (!isActiveAndEnabled() || !c) return;
  // From where the finger landed, so the list follows it exactly (the drag threshold
  // is not lost).
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(View(), e.pressPosition, local)) return;
  pointerStart_ = local;
  contentStart_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* c = content.get();
  if (!dragging_ || !isActiveAndEnabled() || !c) return;
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(View(), e.position, local)) return;
  Vec2 position = contentStart_ + (local - pointerStart_);
  // Bounds sees the content where it is now, so the move is passed relative to the current
  // position, not to contentStart_.
  const Vec2 offset = CalculateOffset(position - c->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = View()->rect();
    // `position` is at the edge by now, and this lets part of the pull through again: 200 too far
    // right gives offset -200, and in a view 1000 wide the content ends about 99 past the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

// velocity_ is kept, and LateUpdate coasts on with it.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::Wheel() {
  RectTransform* c = content.get();
  const Vec2 turns = Input::scrollDelta();
  if (!c || dragging_ || (turns.x == 0 && turns.y == 0)) return;
  // Only the list the mouse is over, and only where nothing else is drawn over it.
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(View(), Input::mousePosition(), local) || !View()->rect().Contains(local))
    return;
  bool over = false;
  // Climbs from the topmost hit through its parents, so a control inside the list still counts as
  // the list.
  for (const GameObject* hit = RaycastTop(Input::mousePosition()); hit && !over; hit = hit->parentObject())
    over = hit == gameObject();
  if (!over) return;
  Vec2 move{-turns.x, -turns.y};               // turning down shows what is below (or to the right)
  if (!vertical && horizontal && turns.x == 0) move = {turns.y, 0};
  Vec2 position = c->anchoredPosition() + move * scrollSensitivity;
  // The whole offset is applied without rubber, so the wheel stops at the edge even when Elastic.
  position += CalculateOffset(position - c->anchoredPosition());
  velocity_ = {};
  SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  // The drag velocity below divides by dt.
  if (dt <= 0) return;
  // Comes before the offset is measured, so the spring sees the position the wheel left.
  Wheel();
  const Vec2 offset = CalculateOffset({0, 0});
  if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
    Vec2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && AxisOf(offset, a) != 0) {
        float speed = Axis(velocity_, a);
        // Heads for the edge, which is the position plus its offset. The floor on elasticity keeps
        // the smoothing time above zero.
        Axis(position, a) = SmoothDamp(Axis(position, a), Axis(position, a) + AxisOf(offset, a), speed,
                                       std::max(elasticity, 1e-3f), dt);
        if (std::fabs(speed) < 1) speed = 0;
        Axis(velocity_, a) = speed;
      } else if (inertia) {
        float& v = Axis(velocity_, a);
        // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is
        // about 367 after half a second and 135 after one.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        Axis(position, a) += v * dt;
      } else {
        Axis(velocity_, a) = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    // Blends over several frames, by a sixth at 60 frames a second, so one jerky frame does not
    // decide the throw. Holding the finger still before lifting lets the speed fade.
    const Vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
  }
  // Recorded with or without a drag, so a new drag is not measured from an old position.
  prevPosition_ = c->anchoredPosition();
}

Vec2 ScrollRect::normalizedPosition() {
  Rect view, box;
  if (!Bounds(view, box)) return {};
  Vec2 n;
  for (int a = 0; a < 2; ++a) {
    const float vmin = a == 0 ? view.x : view.y, cmin = a == 0 ? box.x : box.y;
    const float vs = a == 0 ? view.width : view.height, cs = a == 0 ? box.width : box.height;
    // With nothing hidden there is no range to divide by. Otherwise a view of 500 from 0 and
    // content of 1500 from -250 give 250 / 1000 = 0.25.
    Axis(n, a) = cs <= vs ? (vmin > cmin ? 1.0f : 0.0f) : (vmin - cmin) / (cs - vs);
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  RectTransform* c = content.get();
  Rect view, box;
  if (!c || !Bounds(view, box)) return;
  Vec2 p = c->anchoredPosition();
  for (int a = 0; a < 2; ++a) {
    const float vmin = a == 0 ? view.x : view.y, cmin = a == 0 ? box.x : box.y;
    const float hidden = (a == 0 ? box.width - view.width : box.height - view.height);
    // The inverse of normalizedPosition: 0.25 with 1000 hidden puts the content's low edge 250
    // below the view's. `n` is not clamped, so values outside 0..1 go past the edge.
    Axis(p, a) += (vmin - AxisOf(n, a) * hidden) - cmin;
  }
  SetContentPosition(p);
  velocity_ = {};
}

}  // namespace rh
