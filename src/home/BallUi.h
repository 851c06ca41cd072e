#pragma once
// The home ball's moods: it idles, and every five seconds plays one of its home gestures
// twice before idling again. After a level the home screen imposes one animation for the
// rest of the visit (laughing after a win, sad after a loss).
#include <string>

#include "home/BallGestures.h"
#include "platform/scene/Registry.h"

class BallUi : public BallGestures {
 public:
  RH_COMPONENT_TYPE(BallUi)

  BallUi() : BallGestures({"3_laugh", "taytrai", "tayphai", "3_laugh", "9_like", "7_getads1", "8_getads2"}) {}

  bool m_customAnim = false;

  // Plays `name` looping for good: the idle and gesture cycle stops.
  void SetAnimation(const std::string& name);

  void Start() override;

 protected:
  bool Ignores(const std::string& animation) const override;
};
