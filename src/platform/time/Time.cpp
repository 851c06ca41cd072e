/*
 * Returns the shared static clock to its starting values, scale 1.
 */
#include "platform/time/Time.h"

namespace rh {

void Time::Reset() {
  time_ = 0;
  fixedTime_ = 0;
  deltaTime_ = 0;
  unscaledDeltaTime_ = 0;
  realtime_ = 0;
  frameCount_ = 0;
  timeScale_ = 1;
  inFixedStep_ = false;
}

}  // namespace rh
