#pragma once
// A value between minValue and maxValue shown by a fill rectangle (and an optional handle)
// whose anchors follow the value. An interactable slider also takes the value from where a
// finger presses or drags on it; progress bars are simply not interactable.
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rh {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
  static const std::vector<std::pair<const char*, SliderDirection>>& Get() {
    static const std::vector<std::pair<const char*, SliderDirection>> names = {
        {"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom}};
    return names;
  }
};

class Slider final : public Selectable, public DragHandler {
 public:
  RH_COMPONENT_TYPE(Slider)
  Slider() { pressScale = 1; }  // a bar that shrank under the finger would misread it

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void Awake() override;
  void LateUpdate() override;

  static std::vector<FieldInfo> Fields();

 private:
  float Clean(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void ValueFromPointer(const PointerEventData& e);
  float value_ = 0;
};

}  // namespace rh
