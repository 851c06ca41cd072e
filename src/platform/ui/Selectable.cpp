/*
 * Turns pointer events and the interactable state into a tint and a press scale. The pointer
 * handlers just record down_ or inside_ and call RefreshVisuals, which derives the whole look from
 * the current state, so it can run repeatedly, as it does from LateUpdate.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/FieldIO.h"
#include "platform/ui/CanvasGroup.h"

namespace rh {

std::vector<FieldInfo> Selectable::BaseFields() {
  return {MakeField("interactable", &Selectable::interactable, "interactable"),
          MakeField("targetGraphic", &Selectable::targetGraphic, "targetGraphic"),
          MakeField("normalColor", &Selectable::normalColor, "normalColor"),
          MakeField("pressedColor", &Selectable::pressedColor, "pressedColor"),
          MakeField("disabledColor", &Selectable::disabledColor, "disabledColor"),
          MakeField("pressScale", &Selectable::pressScale, "pressScale")};
}

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(gameObject()).interactable; }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  RefreshVisuals();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  down_ = true;
  RefreshVisuals();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  down_ = false;
  RefreshVisuals();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  inside_ = true;
  RefreshVisuals();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  inside_ = false;
  RefreshVisuals();
}

// `interactable` and the groups may change at any time; the look follows once a frame.
void Selectable::LateUpdate() { RefreshVisuals(); }

void Selectable::OnDisable() {
  // Forgets the press, so the refresh restores the scale and the control isn't still held down
  // when it is enabled again.
  down_ = inside_ = false;
  RefreshVisuals();
}

void Selectable::RefreshVisuals() {
  const bool usable = IsInteractable();
  // A finger that slides off looks released, but down_ stays set, so sliding back on shows the
  // press again.
  const bool pressed = down_ && inside_ && usable;
  if (Graphic* g = targetGraphic.get()) g->SetTint(!usable ? disabledColor : pressed ? pressedColor : normalColor);
  Transform* t = transform();
  if (!t) return;
  if (pressed && !scaled_ && pressScale != 1) {
    // The rest scale is saved once per press, guarded by scaled_; without that, repeated refreshes
    // would shrink 0.95 to 0.9025 and so on.
    restScale_ = t->localScale();
    t->SetLocalScale({restScale_.x * pressScale, restScale_.y * pressScale, restScale_.z});
    scaled_ = true;
  } else if (!pressed && scaled_) {
    t->SetLocalScale(restScale_);
    scaled_ = false;
  }
}

}  // namespace rh
