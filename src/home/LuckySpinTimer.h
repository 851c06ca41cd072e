#pragma once
// The stored lucky-spin countdown: when it started and how long it runs, in the preference
// store as locale-free text. Once it has granted its spin both keys go, so the next countdown
// measures from its own start.
class LuckySpinTimer {
 public:
  static constexpr const char* KEY_START = "lucky-spin-start-time";
  static constexpr const char* KEY_LENGTH = "lucky-spin-countdown-time";
  static constexpr double S_DEFAULT_LENGTH = 43200;  // 12 hours

  double start = 0;   // UTC seconds since 1970
  double length = S_DEFAULT_LENGTH;

  // The stored countdown, or a new one starting `now`; written back and saved. A start in
  // the future (the clock was set back) counts as `now`, so no countdown outlasts its length.
  static LuckySpinTimer Begin(double now);
  // Deletes both keys and saves.
  static void Finish();
  double Remaining(double now) const { return length - (now - start); }
};
