/*
 * Keeps a number in range and shows it through the anchors of a fill and a handle. Setters and
 * pointer input meet in Set, which cleans and stores the value, updates the visuals and then
 * notifies; a pointer position first becomes a 0..1 fraction of the bar. LateUpdate recomputes the
 * anchors each frame, so a changed direction or range shows without a call.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/scene/FieldIO.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace rh {

namespace {
std::vector<PersistentCall>& ChangeCalls(Slider* s) { return s->onValueChanged.calls; }

[[maybe_unused]] const bool registered = ComponentRegistry::Register<Slider>(Slider::kTypeName, Slider::Fields());

bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

// Sets one axis of the anchors to [lo, hi], writing only when it changes.
void SetAxisAnchors(RectTransform* rt, bool horizontal, float lo, float hi) {
  Vec2 mn = rt->anchorMin(), mx = rt->anchorMax();
  (horizontal ? mn.x : mn.y) = lo;
  (horizontal ? mx.x : mx.y) = hi;
  if (!(mn == rt->anchorMin()) || !(mx == rt->anchorMax())) rt->SetAnchors(mn, mx);
}
}  // namespace

std::vector<FieldInfo> Slider::Fields() {
  std::vector<FieldInfo> fields = Selectable::BaseFields();
  fields.push_back(MakeField("fillRect", &Slider::fillRect, "fillRect"));
  fields.push_back(MakeField("handleRect", &Slider::handleRect, "handleRect"));
  fields.push_back(MakeField("direction", &Slider::direction, "direction"));
  fields.push_back(MakeField("minValue", &Slider::minValue, "minValue"));
  fields.push_back(MakeField("maxValue", &Slider::maxValue, "maxValue"));
  fields.push_back(MakeField("wholeNumbers", &Slider::wholeNumbers, "wholeNumbers"));
  fields.push_back(MakeField("value", &Slider::value_, "value"));
  fields.push_back(PersistentCallsField<Slider>("onValueChanged", &ChangeCalls, UiArgKind::Float));
  return fields;
}

float Slider::Clean(float v) const {
  // The limits may be given in either order, but std::clamp needs lo <= hi.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through std::clamp unchanged; it and both infinities become the lower limit.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  v = Clean(v);
  if (v == value_) {
    // The range or direction may have changed even though the value didn't. Listeners aren't told.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  // Comes last, so a listener that reads value() sees the new one, and one that sets the same
  // value again ends at the early return above.
  if (notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A descending one works: from 10 to 0, a value of 4 gives
  // -6 / -10 = 0.6.
  if (maxValue == minValue) return 0;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, Clamp01(n))); }

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool h = Horizontal(direction), rev = Reversed(direction);
  if (RectTransform* fill = fillRect.get()) {
    // At n = 0.3 a reversed fill spans 0.7 to 1, growing from the far end, and the handle sits at
    // 0.7.
    if (rev) SetAxisAnchors(fill, h, 1 - n, 1);
    else SetAxisAnchors(fill, h, 0, n);
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = rev ? 1 - n : n;
    SetAxisAnchors(handle, h, at, at);
  }
}

void Slider::ValueFromPointer(const PointerEventData& e) {
  // Measures against the parent, which the anchors refer to, because the fill and handle
  // themselves move with the value.
  RectTransform* bar = handleRect ? handleRect->parentRect() : fillRect ? fillRect->parentRect() : nullptr;
  Vec2 local;
  if (!bar || !ScreenPointToLocalPointInRectangle(bar, e.position, local)) return;
  const Rect r = bar->rect();
  const bool h = Horizontal(direction);
  const float length = h ? r.width : r.height;
  if (length <= 0) return;
  // Local points are relative to the pivot, hence the subtraction: on a bar 200 wide with a
  // central pivot, r.x is -100 and a local x of 50 gives 0.75, or 0.25 when reversed.
  float n = h ? (local.x - r.x) / length : (local.y - r.y) / length;
  if (Reversed(direction)) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) ValueFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) ValueFromPointer(e);
}

void Slider::Awake() {
  Selectable::Awake();
  // The "value" field is bound straight to value_, so a loaded number hasn't been through Clean
  // yet. Assigning here instead of calling Set keeps onValueChanged quiet at start.
  value_ = Clean(value_);
  UpdateVisuals();
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  UpdateVisuals();
}

}  // namespace rh
