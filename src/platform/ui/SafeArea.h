#pragma once
// Keeps an element clear of what covers the bottom of the screen (an advert banner): while
// something reserves a strip there, the element moves up by the strip's height, and a
// stretched panel raises its bottom edge by it instead (its top stays), so everything
// anchored to the panel's bottom comes up with it. When the strip goes, they come back.
//
//   rh::SafeArea::SetBottomInset(pixels);   // the banner is shown (0: hidden)
//   {"type": "SafeArea"}                    // on the panels and controls that must stay clear
//
// The shift is applied as a change, so tweens and layouts that move the element meanwhile
// keep their own part.
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

namespace rh {

class SafeArea final : public Component {
 public:
  RH_COMPONENT_TYPE(SafeArea)

  // Screen pixels at the bottom that something else is drawn over.
  static void SetBottomInset(float pixels) { s_bottom = pixels > 0 ? pixels : 0; }
  static float bottomInset() { return s_bottom; }

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  // Canvas units the element is moved up by now.
  float applied() const { return applied_; }

 private:
  void Apply();
  static inline float s_bottom = 0;
  float applied_ = 0;
};

}  // namespace rh
