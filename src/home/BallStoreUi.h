#pragma once
// A ball preview in the skin store: the same idle and gesture cycle as the home ball, except
// that it starts with its authored animation (counted like a gesture) instead of idling.
#include "home/BallGestures.h"
#include "platform/scene/Registry.h"

class BallStoreUi : public BallGestures {
 public:
  RH_COMPONENT_TYPE(BallStoreUi)

  BallStoreUi() : BallGestures({"3_laugh", "3_laugh", "9_like"}) {}

  void Start() override;
};
