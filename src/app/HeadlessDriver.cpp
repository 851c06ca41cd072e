/*
 * Plays the game without a window, at a fixed time step, and turns the outcome into an exit
 * status. RunHeadless installs a virtual clock, a fixed seed and the scene hook before it boots
 * the game, then loops: script input first, then one engine tick, then any trace, screenshots and
 * layout checks that are due. While the game is suspended the loop keeps counting time but skips
 * the tick. The trace writer is reached through a file-level pointer, and the global hooks are
 * cleared at the end of the run.
 */
#include "HeadlessDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "Suspend.h"
#include "Trace.h"
#include "platform/app/Application.h"
#include "platform/app/Input.h"
#include "platform/app/MainThread.h"
#include "platform/app/Script.h"
#include "platform/device/Clock.h"
#include "platform/event/Trace.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/Clickable.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "play/BallRules.h"
#include "startup/GameBoot.h"

namespace rollhome {

namespace {
// Lets TraceEvent, a plain function with nothing captured, reach the writer that lives inside
// RunHeadless. Null means no trace is being written.
TraceWriter* g_trace = nullptr;

void TraceEvent(const char* name, const std::string& args) {
  if (g_trace) g_trace->Event(rh::Time::time(), name, args);
}

rh::Rigidbody2D* BallBody() {
  rh::GameObject* ball = ::FindBall(rh::SceneManager::ActiveScene());
  return ball ? ball->GetComponent<rh::Rigidbody2D>() : nullptr;
}

// Renders the current frame with the software back end into a PNG (the whole screen, with
// the bars beside the game's band on a portrait screen).
bool Screenshot(const std::string& file, int width, int height) {
  std::string error;
  auto backend = rh::SoftwareBackend::Create(width, height, error);
  rh::Scene* scene = rh::SceneManager::ActiveScene();
  if (!backend || !scene) {
    std::fprintf(stderr, "rollhome: no screenshot %s: %s\n", file.c_str(), error.empty() ? "no scene" : error.c_str());
    return false;
  }
  // Drawing goes through the letterbox, but the pixels are read from the back end beneath it, so
  // the picture has the full width and height.
  rh::LetterboxBackend screen(*backend, rh::GameArea(width, height));
  rh::Renderer::RenderFrame(*scene, &rh::SceneManager::PersistentScene(), screen);
  rh::Image image;
  if (!backend->ReadPixels(image)) return false;
  std::vector<uint8_t> png = rh::EncodePng(image);
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "rollhome: cannot write %s\n", file.c_str());
    return false;
  }
  std::fwrite(png.data(), 1, png.size(), f);
  std::fclose(f);
  return true;
}

// A click is a finger down on the element for one frame and lifted on the next.
struct PendingClick {
  bool active = false;
  rh::Vec2 at;
};
}  // namespace

// Returns 2 for an unreadable script or an unwritable trace, 3 if the boot fails, 4 if a click
// finds no target and 5 if layout checks found faults. Otherwise it is 0 or the game's own exit
// code.
int RunHeadless() {
  const rh::Options& o = rh::Application::options();

  // The device clock starts at --clock (local time) or now, and moves with the game.
  double startUtc = rh::SystemClock().NowUtcSeconds();
  int offset = 0;
  if (!o.clock.empty()) {
    auto t = rh::ParseIso8601(o.clock);
    startUtc = t->utcSeconds;
    offset = t->offsetSeconds;
  }
  auto clock = std::make_shared<rh::VirtualClock>(startUtc, offset);
  rh::Clock::Install(clock);
  // Background work answers at frame boundaries, so runs repeat exactly.
  rh::MainThread::SetDeterministic(true);
  // Random draws (trial skins, prizes, shuffles) repeat from run to run as well.
  rh::Random::Seed(20261223u);

  std::unique_ptr<rh::ScriptPlayer> script;
  if (!o.script.empty()) {
    std::ifstream in(o.script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "rollhome: cannot read the script %s\n", o.script.c_str());
      return 2;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    rh::ParsedScript parsed = rh::ParseScript(ss.str(), o.script);
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "rollhome: %s\n", parsed.error.c_str());
      return 2;
    }
    script = std::make_unique<rh::ScriptPlayer>(std::move(parsed.lines));
  }

  TraceWriter trace;
  if (!o.trace.empty()) {
    if (!trace.Open(o.trace)) {
      std::fprintf(stderr, "rollhome: cannot write the trace %s\n", o.trace.c_str());
      return 2;
    }
    g_trace = &trace;
    rh::g_eventTraceSink = TraceEvent;
  }
  // Script times, screenshots and --seconds count the time away too (`focus out` … `focus
  // in`), while no frame runs: the run's own clock is game time plus the time spent away.
  double away = 0;
  rh::SceneManager::SceneLoadedHook() = [&](rh::Scene& s) {
    if (trace.open()) trace.SceneStarted(rh::Time::time(), s.name());
    if (script) script->OnSceneStarted(s.name(), rh::Time::time() + away);
  };

  std::string error;
  if (!GameBoot::Start(error)) {
    std::fprintf(stderr, "rollhome: %s\n", error.c_str());
    return 3;
  }

  const double limit = o.seconds ? *o.seconds : 0;
  const float dt = static_cast<float>(o.dt);
  long long frame = 0;
  int status = 0;
  std::vector<rh::ScreenshotRequest> shots = o.screenshots;
  std::sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.time < b.time; });
  size_t nextShot = 0;
  double nextBallTrace = 0;
  PendingClick click;
  std::vector<double> checks = o.layoutChecks;
  std::sort(checks.begin(), checks.end());
  size_t nextCheck = 0;
  int layoutFaults = 0;
  // Handles everything due by time t, so several requests may fall on one frame; both lists must
  // be sorted. The 1e-9 allows for rounding in summed steps: ten steps of 0.1 add up to slightly
  // less than 1, yet a request for 1 s must still be met.
  auto shootDue = [&](double t) {
    while (nextShot < shots.size() && t + 1e-9 >= shots[nextShot].time) {
      Screenshot(shots[nextShot].file, o.width, o.height);
      ++nextShot;
    }
    while (nextCheck < checks.size() && t + 1e-9 >= checks[nextCheck]) {
      const rh::Rect area = rh::GameArea(o.width, o.height);
      for (const rh::LayoutFault& f : rh::CheckLayout(int(area.width), int(area.height))) {
        std::fprintf(stderr, "layout %dx%d at %.2f s: %s\n", o.width, o.height, checks[nextCheck], f.Describe().c_str());
        ++layoutFaults;
      }
      ++nextCheck;
    }
  };
  for (;;) {
    const double now = rh::Time::time() + away;
    // A given --seconds alone decides the end. Otherwise a script runs until it has finished and 5
    // s have passed since its last action, and a run without a script lasts 60 s. The test comes
    // before the tick, so from time 0 with a step of 1/60 s, a limit of 0.01 gives exactly one
    // frame.
    if (o.seconds) {
      if (now + 1e-9 >= limit) break;
    } else if (script ? script->finished() && now > script->lastFiredAt() + 5.0 : now >= 60.0) {
      break;
    }
    rh::Input::NewFrame();
    if (click.active) {
      rh::Input::SetTouches({});  // lift the finger of last frame's click
      click.active = false;
    }
    if (script) {
      for (auto& a : script->Step(now)) {
        switch (a.kind) {
          case rh::ScriptPlayer::Action::Kind::KeyDown: rh::Input::SetKey(a.key, true); break;
          case rh::ScriptPlayer::Action::Kind::KeyUp: rh::Input::SetKey(a.key, false); break;
          case rh::ScriptPlayer::Action::Kind::Click: {
            rh::GameObject* target = rh::FindClickable(a.target);
            std::optional<rh::Vec2> at = target ? rh::ScreenPointOf(target) : std::nullopt;
            if (!at) {
              std::fprintf(stderr, "rollhome: %s:%d: nothing to click named '%s' at %.2f s\n", o.script.c_str(),
                           a.lineNumber, a.target.c_str(), now);
              // The break leaves only the switch; the check after the script's actions is what
              // ends the run.
              status = 4;
              break;
            }
            rh::Input::SetTouches({rh::Touch{0, *at}});
            click = {true, *at};
            break;
          }
          case rh::ScriptPlayer::Action::Kind::Focus: SuspendGame(!a.focused); break;
        }
      }
    }
    if (status) break;
    // Only away grows here, because game time stands still. With 2 s played and 3 s away, now is 5
    // while the game's time is still 2. The script is stepped before this point, so its focus line
    // can bring the game back.
    if (GameSuspended()) {
      clock->Advance(dt);  // the device's clock runs on while the game is away
      away += dt;
      shootDue(rh::Time::time() + away);
      continue;
    }
    rh::Engine::Get().Tick(dt);
    clock->Advance(dt);
    ++frame;
    const double t = rh::Time::time();
    // Samples the ball about every 0.1 s. The inner loop moves past t, so a long step leaves no
    // backlog: after a first step of 0.25 s there is one sample and the next is due at 0.3.
    if (trace.open() && t + 1e-9 >= nextBallTrace) {
      if (rh::Rigidbody2D* ball = BallBody()) trace.Ball(t, ball->position(), ball->velocity());
      while (nextBallTrace <= t + 1e-9) nextBallTrace += 0.1;
    }
    shootDue(t + away);
    if (rh::Application::quitting()) break;
  }
  // The run may end while the game is suspended, so it is resumed before background work is
  // finished and the game stopped.
  SuspendGame(false);
  rh::MainThread::WaitForAll();
  GameBoot::Stop();
  rh::g_eventTraceSink = nullptr;
  g_trace = nullptr;
  rh::SceneManager::SceneLoadedHook() = nullptr;
  // If the game quit by itself, its exit code replaces any status set above; layout faults count
  // only when nothing else went wrong.
  if (rh::Application::quitting()) status = rh::Application::exitCode();
  if (status == 0 && layoutFaults > 0) status = 5;
  rh::Engine::Get().Reset();
  return status;
}

}  // namespace rollhome
