/*
 * Eases a number or a vector toward a target like a critically damped spring, one step per call,
 * with the speed carried between calls in the caller's velocity.
 */
#include "platform/math/Math.h"

namespace rh {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e^-x. With current 0, target 10, velocity 0, smoothTime 0.5 and deltaTime 0.25, x
  // is 1, exp about 0.368 and output about 2.63.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
  }
  return output;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - target;
  const Vec3 originalTo = target;
  target = current - change;
  const Vec3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * exp;
  Vec3 output = target + (change + temp) * exp;
  // Never overshoot the target.
  const Vec3 origMinusCurrent = originalTo - current;
  const Vec3 outMinusOrig = output - originalTo;
  // A positive dot product means output lies beyond the target as seen from current; the vector
  // then stops as a whole, not axis by axis.
  if (origMinusCurrent.x * outMinusOrig.x + origMinusCurrent.y * outMinusOrig.y +
          origMinusCurrent.z * outMinusOrig.z > 0) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : Vec3{};
  }
  return output;
}

}  // namespace rh
