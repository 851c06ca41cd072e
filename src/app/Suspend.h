#pragma once
// The game leaving the foreground and coming back, as a phone suspends a backgrounded app:
// the window lost focus or was minimised, or a headless script said `focus out`. While
// suspended the drivers run no frame at all (no physics, no timers, no tweens); sounds hold
// where they are. Components hear OnApplicationPause(true) first (the profile is saved
// then, a level shows its pause panel) and OnApplicationPause(false) on the way back.
namespace rollhome {

// Suspends or resumes; a repeat of the current state does nothing. True when it changed.
bool SuspendGame(bool suspended);
bool GameSuspended();

}  // namespace rollhome
