#pragma once
// The rating request: five stars. Half a second after a tap, one to three stars close the
// popup and four or five turn to a page that invites to the store (opened on Android only;
// every platform then just closes). A tap within that half second replaces the decision.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/time/Routine.h"
#include "platform/ui/UIImage.h"

class PopupRateUs : public rh::Component {
 public:
  RH_COMPONENT_TYPE(PopupRateUs)

  static constexpr float S_TIME_DECIDE = 0.5f;
  static constexpr const char* STORE_ADDRESS = "market://details?id=";
  // A star taken is drawn as it is; one not taken in the ink of the outlines, not a flat black.
  static constexpr rh::Color S_STAR_ON = rh::Color::White();
  static constexpr rh::Color S_STAR_OFF{0.24f, 0.2f, 0.36f, 1};

  rh::Ref<rh::GameObject> m_content1;     // the stars
  rh::Ref<rh::GameObject> m_content2;     // the invitation to the store
  std::vector<rh::Ref<rh::UIImage>> m_stars;  // 1 … 5

  void Star1Onclick() { Star(0); }
  void Star2Onclick() { Star(1); }
  void Star3Onclick() { Star(2); }
  void Star4Onclick() { Star(3); }
  void Star5Onclick() { Star(4); }
  void OkOnclick();
  void CloseOnclick();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Star(int index);
  void Colour(int lastWhite);
  rh::Routine Decide(int index);
  rh::RoutineHandle decision_;
};
