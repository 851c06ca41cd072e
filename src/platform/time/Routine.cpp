#include "platform/time/Routine.h"

#include "platform/time/Time.h"

namespace rh {

namespace detail {
double GameTimeNow() { return Time::time(); }
long long FrameNow() { return Time::frameCount(); }
}  // namespace detail

bool RoutineState::TryResume(double now, long long frame) {
  if (done()) return true;
  if (frame < wake.wakeFrame) return false;
  switch (wake.kind) {
    case RoutineWake::Time:
      // A small tolerance keeps waits that are whole multiples of the frame time exact.
      if (now + 1e-9 < wake.wakeTime) return false;
      break;
    case RoutineWake::Frame:
      break;
    case RoutineWake::Predicate:
      if (wake.predicate && !wake.predicate()) return false;
      break;
  }
  running = true;
  handle.resume();
  running = false;
  if (killRequested) Kill();
  return done();
}

}  // namespace rh
