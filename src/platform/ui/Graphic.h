#pragma once
// The base of everything a canvas draws: a colour, whether it takes pointer hits, and the
// rectangle of its RectTransform. Controls tint a graphic (pressed, disabled) and toggles
// fade their checkmark through multipliers that leave the authored colour alone.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/UiDraw.h"

namespace rh {

class RectTransform;
class Canvas;

class Graphic : public Component {
 public:
  static constexpr const char* kTypeName = "Graphic";

  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The root canvas this graphic is drawn on, or null.
  Canvas* canvas() const;

  Color tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  float visibility() const { return visibility_; }
  void SetVisibility(float a) { visibility_ = a; }
  // Colour × tint × visibility (the groups' opacity is applied while drawing).
  Color drawColor() const;

  // Draws in local units with `ui.matrix` mapping them to pixels.
  virtual void Draw(UiDraw& ui) const = 0;
  // Called before drawing and before raycasts with the canvas's pixels per unit.
  virtual void Prepare(float pixelsPerUnit) {}
  // True when a local point hits this graphic (its rectangle by default).
  virtual bool Raycast(Vec2 localPoint) const;

  void Awake() override;

  // Registry fields every graphic has: color, raycastTarget.
  static std::vector<FieldInfo> BaseFields();

 private:
  mutable Ref<RectTransform> rect_;
  Color tint_ = Color::White();
  float visibility_ = 1;
};

}  // namespace rh
