#pragma once
// Frame clock of the game loop.
#include <cstdint>

namespace rh {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;

  // Game seconds since the engine started (scaled).
  static double time() { return time_; }
  // This frame's delta (the fixed step inside fixed updates and physics callbacks).
  static float deltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static double realtimeSinceStartup() { return realtime_; }
  static long long frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  static bool inFixedStep() { return inFixedStep_; }
  static double fixedTime() { return fixedTime_; }

 private:
  friend class Engine;
  static void Reset();
  static inline double time_ = 0;
  static inline double fixedTime_ = 0;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double realtime_ = 0;
  static inline long long frameCount_ = 0;
  static inline float timeScale_ = 1;
  static inline bool inFixedStep_ = false;
};

}  // namespace rh
