#pragma once
// The base of the controls: whether it responds (its own flag and the groups above it), and
// its feedback: the target graphic is tinted by state (normal, pressed, disabled) and the
// object shrinks a little while a finger holds it down on it.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace rh {

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  static constexpr const char* kTypeName = "Selectable";

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // empty: the graphic on this object
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressScale = 0.95f;    // 1: no press feedback

  // Its own flag and every CanvasGroup above it.
  bool IsInteractable() const;
  bool isPointerDown() const { return down_; }
  bool isPointerInside() const { return inside_; }
  bool isPressed() const { return down_ && inside_ && IsInteractable(); }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  // Registry fields of every control.
  static std::vector<FieldInfo> BaseFields();

 protected:
  // Brings the tint and the press scale in line with the state.
  void RefreshVisuals();

 private:
  bool down_ = false, inside_ = false;
  bool scaled_ = false;
  Vec3 restScale_{1, 1, 1};
};

}  // namespace rh
