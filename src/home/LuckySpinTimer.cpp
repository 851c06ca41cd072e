/*
 * Resumes or starts the stored countdown; Begin saves at once, so a restart of the game continues
 * from the same start until Finish deletes the keys.
 */
#include "home/LuckySpinTimer.h"

#include "home/StoredNumber.h"
#include "platform/prefs/PreferenceStore.h"

LuckySpinTimer LuckySpinTimer::Begin(double now) {
  LuckySpinTimer t;
  t.start = StoredNumber::Read(KEY_START, now);
  if (t.start > now) t.start = now;
  t.length = StoredNumber::Read(KEY_LENGTH, S_DEFAULT_LENGTH);
  StoredNumber::Write(KEY_START, t.start);
  StoredNumber::Write(KEY_LENGTH, t.length);
  rh::Prefs().Save();
  return t;
}

void LuckySpinTimer::Finish() {
  rh::Prefs().DeleteKey(KEY_START);
  rh::Prefs().DeleteKey(KEY_LENGTH);
  rh::Prefs().Save();
}
