#include "HeadlessDriver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "Trace.h"
#include "platform/app/Application.h"
#include "platform/app/Input.h"
#include "platform/app/MainThread.h"
#include "platform/app/Script.h"
#include "platform/device/Clock.h"
#include "platform/event/Trace.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "startup/GameBoot.h"

namespace rollhome {

namespace {
TraceWriter* g_trace = nullptr;

void TraceEvent(const char* name, const std::string& args) {
  if (g_trace) g_trace->Event(rh::Time::time(), name, args);
}
}  // namespace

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
  rh::SceneManager::SceneLoadedHook() = [&](rh::Scene& s) {
    if (trace.open()) trace.SceneStarted(rh::Time::time(), s.name());
    if (script) script->OnSceneStarted(s.name(), rh::Time::time());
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
  double nextBallTrace = 0;
  for (;;) {
    const double now = rh::Time::time();
    if (o.seconds) {
      if (now + 1e-9 >= limit) break;
    } else if (script ? script->finished() && now > script->lastFiredAt() + 5.0 : now >= 60.0) {
      break;
    }
    rh::Input::NewFrame();
    if (script) {
      for (auto& a : script->Step(now)) {
        switch (a.kind) {
          case rh::ScriptPlayer::Action::Kind::KeyDown: rh::Input::SetKey(a.key, true); break;
          case rh::ScriptPlayer::Action::Kind::KeyUp: rh::Input::SetKey(a.key, false); break;
          case rh::ScriptPlayer::Action::Kind::Click:
            std::fprintf(stderr, "rollhome: %s:%d: clicking '%s' needs the interface, which this build lacks\n",
                         o.script.c_str(), a.lineNumber, a.target.c_str());
            status = 4;
            break;
        }
      }
    }
    if (status) break;
    rh::Engine::Get().Tick(dt);
    clock->Advance(dt);
    ++frame;
    (void)nextBallTrace;
    if (rh::Application::quitting()) break;
  }
  rh::MainThread::WaitForAll();
  GameBoot::Stop();
  rh::g_eventTraceSink = nullptr;
  g_trace = nullptr;
  rh::SceneManager::SceneLoadedHook() = nullptr;
  if (rh::Application::quitting()) status = rh::Application::exitCode();
  rh::Engine::Get().Reset();
  return status;
}

}  // namespace rollhome
