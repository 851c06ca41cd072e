/*
 * Keeps one UiEvent per pointer event in an array indexed by EventTriggerType. Each handler
 * override goes through Fire, which invokes the matching slot with the event data it was given.
 * on() hands out the same slots, so calls loaded by Fields() and handlers added in code end up in
 * one place.
 */
#pragma once
// Passes an element's pointer enter / exit / down / up / click on to handlers wired in
// content or added in code (the level HUD wires its arrow buttons to the controls this way).
#include <array>
#include <vector>

#include "platform/scene/Registry.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace rh {

// The values are used directly as indices into EventTrigger::events_ and as the loop range when
// saving, so they must stay consecutive from 0.
enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };
// Sizes the event array and bounds the save loop; it must grow with the enum, or the new type
// would index past the array.
inline constexpr int kEventTriggerTypeCount = 5;

template <>
struct EnumNames<EventTriggerType> {
  // The list is built on the first call, so it is ready even for code that runs during static
  // initialisation.
  static const std::vector<std::pair<const char*, EventTriggerType>>& Get() {
    static const std::vector<std::pair<const char*, EventTriggerType>> names = {
        {"PointerEnter", EventTriggerType::PointerEnter}, {"PointerExit", EventTriggerType::PointerExit},
        {"PointerDown", EventTriggerType::PointerDown},   {"PointerUp", EventTriggerType::PointerUp},
        {"PointerClick", EventTriggerType::PointerClick}};
    return names;
  }
};

// All five interfaces are implemented whether or not any calls are wired, so the type alone does
// not tell which events have listeners.
class EventTrigger final : public Component,
                           public PointerEnterHandler,
                           public PointerExitHandler,
                           public PointerDownHandler,
                           public PointerUpHandler,
                           public PointerClickHandler {
 public:
  RH_COMPONENT_TYPE(EventTrigger)

  UiEvent<const PointerEventData&>& on(EventTriggerType type) { return events_[size_t(type)]; }

  void OnPointerEnter(const PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(const PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
  void OnPointerDown(const PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(const PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(const PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }

  static std::vector<FieldInfo> Fields();

 private:
  void Fire(EventTriggerType type, const PointerEventData& e) { events_[size_t(type)].Invoke(e); }
  std::array<UiEvent<const PointerEventData&>, kEventTriggerTypeCount> events_;
};

}  // namespace rh
