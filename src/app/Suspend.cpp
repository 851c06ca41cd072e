#include "Suspend.h"

#include "platform/app/Input.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/ui/EventSystem.h"

namespace rollhome {

namespace {
bool g_suspended = false;
}

bool SuspendGame(bool suspended) {
  if (suspended == g_suspended) return false;
  g_suspended = suspended;
  if (suspended) {
    // Fingers and keys down when the game went away are let go without clicking anything.
    rh::Input::ReleaseAll();
    rh::EventSystem::current().CancelAll();
    rh::Engine::Get().SendApplicationPause(true);
    rh::Audio::SetPaused(true);  // after the handlers, so nothing they start is heard either
  } else {
    rh::Audio::SetPaused(false);
    rh::Engine::Get().SendApplicationPause(false);
  }
  return true;
}

bool GameSuspended() { return g_suspended; }

}  // namespace rollhome
