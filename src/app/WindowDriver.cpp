// The windowed game loop: real time, the SDL window and sound.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/app/Application.h"
#include "platform/app/Input.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "Suspend.h"
#include "startup/GameBoot.h"

// Returns 3 when the game cannot start, 1 when no window opens, and otherwise the application's
// own exit code.
int RunWindowed() {
  const rh::Options& o = rh::Application::options();
  std::shared_ptr<rh::VirtualClock> clock;
  if (!o.clock.empty()) {
    auto t = rh::ParseIso8601(o.clock);
    clock = std::make_shared<rh::VirtualClock>(t->utcSeconds, t->offsetSeconds);
    rh::Clock::Install(clock);
  }
  std::string error;
  if (!GameBoot::Start(error)) {
    std::fprintf(stderr, "rollhome: %s\n", error.c_str());
    rh::Window::ShowError("Roll Home", error);
    return 3;
  }
  rh::WindowOptions wo;
  wo.width = o.width;
  wo.height = o.height;
  wo.screenshotDir = rh::Application::dataDir();
  auto window = rh::Window::Open(wo, error);
  if (!window) {
    std::fprintf(stderr, "rollhome: cannot open a window: %s\n", error.c_str());
    // The game has already started here, so it is stopped before leaving.
    GameBoot::Stop();
    return 1;
  }
  // SuspendGame ignores a repeat of the current state, so repeated pause reports are harmless.
  window->onPause = [](bool paused) { rollhome::SuspendGame(paused); };
  window->onQuit = [] { rh::Engine::Get().SendApplicationQuit(); };

  while (!window->quitRequested() && !rh::Application::quitting()) {
    window->PollEvents();
    if (rollhome::GameSuspended()) {
      // Away: no frame runs; the still picture is only shown again (the window may have
      // been uncovered) until focus comes back.
      if (rh::Scene* scene = rh::SceneManager::ActiveScene())
        rh::Renderer::RenderFrame(*scene, &rh::SceneManager::PersistentScene(), window->backend());
      window->Present();
      // Waiting here keeps the loop from spinning while suspended. The continue then skips both
      // Tick and the virtual clock.
      window->WaitForEvents(100);
      continue;
    }
    // A stalled frame (a dragged window, a breakpoint) counts as a short one.
    const float dt = static_cast<float>(std::min(0.1, window->SecondsSinceLastPresent()));
    // After a stall of 2.5 seconds the game moves on by only 0.1.
    rh::Engine::Get().Tick(dt);
    // The virtual clock takes the same capped step as the game, so the two stay in line. It is
    // null when no clock option was given.
    if (clock) clock->Advance(dt);
    if (rh::Scene* scene = rh::SceneManager::ActiveScene())
      rh::Renderer::RenderFrame(*scene, &rh::SceneManager::PersistentScene(), window->backend());
    window->Present();
  }
  if (rh::Application::quitting() && !rh::Application::failureMessage().empty())
    rh::Window::ShowError("Roll Home", rh::Application::failureMessage());
  // A loop ended by Application::quitting() alone sends no quit from here.
  if (window->quitRequested()) rh::Engine::Get().SendApplicationQuit();
  GameBoot::Stop();
  // Read before the window and the engine go, so neither teardown step can change the returned
  // status.
  const int status = rh::Application::exitCode();
  window.reset();
  rh::Engine::Get().Reset();
  return status;
}
