#pragma once
// The benchmarks that play a level: the game booted headless from the built resources as
// `rollhome --headless --level FILE.tmj` boots it, on a virtual clock, played until the level's
// HUD is up; Tick() plays one 60 Hz frame. One level per program.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/Input.h"
#include "platform/app/MainThread.h"
#include "platform/device/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "play/GamePlayScene.h"
#include "startup/GameBoot.h"
#include "startup/GameOptions.h"

namespace levelboot {

namespace fs = std::filesystem;

inline constexpr float kFrame = 1.0f / 60.0f;

inline std::shared_ptr<rh::VirtualClock> g_clock;
inline std::string g_dataDir;
inline std::string g_bootError;

inline void Tick() {
  rh::Input::NewFrame();
  rh::Engine::Get().Tick(kFrame);
  g_clock->Advance(kFrame);
}

inline bool HudReady() {
  rh::Scene* scene = rh::SceneManager::ActiveScene();
  if (!scene || scene->name() != "Level") return false;
  for (const auto& root : scene->roots())
    if (const GamePlayScene* hud = root->GetComponentInChildren<GamePlayScene>(); hud && hud->m_ready) return true;
  return false;
}

// Boots the game as `rollhome --headless --level FILE.tmj` does and plays until
// the level's HUD is up. Returns false with a reason in g_bootError.
inline bool Boot(const std::string& level) {
  const std::string resources = std::string(ROLLHOME_BINARY_DIR) + "/resources";
  if (!fs::is_directory(resources)) {
    g_bootError = "no resources at " + resources + " (build the content targets first)";
    return false;
  }
  char tmpl[] = "/tmp/rollhome-bench-XXXXXX";
  if (!mkdtemp(tmpl)) {
    g_bootError = "cannot make a temporary data folder";
    return false;
  }
  g_dataDir = tmpl;

  rh::Options o;
  o.headless = true;
  o.dataDir = g_dataDir;
  o.resources = resources;
  o.program[GameOptions::kLevel] = level;
  o.width = 1280;
  o.height = 720;
  rh::Application::SetOptions(o);
  g_clock = std::make_shared<rh::VirtualClock>(rh::SystemClock().NowUtcSeconds(), 0);
  rh::Clock::Install(g_clock);
  rh::MainThread::SetDeterministic(true);
  if (!GameBoot::Start(g_bootError)) return false;

  // The loading scene, the iris opening: a few seconds of frames; give up after a minute.
  for (int frame = 0; frame < 60 * 60 && !HudReady(); ++frame) {
    Tick();
    if (rh::Application::quitting()) {
      g_bootError = "the game quit while starting: " + rh::Application::failureMessage();
      return false;
    }
  }
  if (!HudReady()) {
    g_bootError = "the level's HUD did not come up within a minute of game time";
    return false;
  }
  // Let the HUD's entrance tweens settle.
  for (int frame = 0; frame < 30; ++frame) Tick();
  return true;
}

inline void Shutdown() {
  rh::MainThread::WaitForAll();
  GameBoot::Stop();
  rh::Engine::Get().Reset();
  std::error_code ec;
  if (!g_dataDir.empty()) fs::remove_all(g_dataDir, ec);
}

}  // namespace levelboot
