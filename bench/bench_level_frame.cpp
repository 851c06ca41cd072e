// A real level frame on the software back end at 1280×720: the game boots headless from the
// built resources, plays into level 1 and waits until the HUD is up, then the same frame is
// rendered again and again (sky, hills, ground, coins, the ball, the HUD canvas). The game
// aims for under 4 ms per frame with two drawing threads.
//
// LevelFrame/N: N drawing threads. LevelFrameEngineOnly: the null back end, i.e. the engine's
// own share (collect, cull, sort, batch, the UI walk). LevelFramePlaying/2: the game advances
// one frame between renders (not timed), so animations, text and transforms change as in play.
//
// --frame_png=FILE writes the measured frame (two threads) as a picture first, to compare
// renderer changes pixel for pixel. --level=FILE.tmj measures another level.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Input.h"
#include "platform/app/MainThread.h"
#include "platform/device/Clock.h"
#include "platform/render/NullBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "play/GamePlayScene.h"
#include "startup/GameBoot.h"
#include "startup/GameOptions.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<rh::VirtualClock> g_clock;
std::string g_dataDir;
std::string g_bootError;

void Tick() {
  rh::Input::NewFrame();
  rh::Engine::Get().Tick(kFrame);
  g_clock->Advance(kFrame);
}

bool HudReady() {
  rh::Scene* scene = rh::SceneManager::ActiveScene();
  if (!scene || scene->name() != "Level") return false;
  for (const auto& root : scene->roots())
    if (const GamePlayScene* hud = root->GetComponentInChildren<GamePlayScene>(); hud && hud->m_ready) return true;
  return false;
}

// Boots the game as `rollhome --headless --level FILE.tmj` does and plays until
// the level's HUD is up. Returns false with a reason in g_bootError.
bool Boot(const std::string& level) {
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

void Shutdown() {
  rh::MainThread::WaitForAll();
  GameBoot::Stop();
  rh::Engine::Get().Reset();
  std::error_code ec;
  if (!g_dataDir.empty()) fs::remove_all(g_dataDir, ec);
}

void Render(rh::RenderBackend& backend) {
  rh::Renderer::RenderFrame(*rh::SceneManager::ActiveScene(), &rh::SceneManager::PersistentScene(), backend);
  backend.Present();  // the software back end draws here
}

void BM_LevelFrame(benchmark::State& state) {
  std::string error;
  auto backend = rh::SoftwareBackend::Create(1280, 720, error, int(state.range(0)));
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  Render(*backend);  // glyphs and other one-time work
  for (auto _ : state) Render(*backend);
}
BENCHMARK(BM_LevelFrame)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LevelFrameEngineOnly(benchmark::State& state) {
  rh::NullBackend backend(1280, 720);
  Render(backend);
  for (auto _ : state) Render(backend);
  state.counters["batches"] = double(backend.drawCalls);
  state.counters["triangles"] = double(backend.triangles);
}
BENCHMARK(BM_LevelFrameEngineOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LevelFramePlaying(benchmark::State& state) {
  std::string error;
  auto backend = rh::SoftwareBackend::Create(1280, 720, error, int(state.range(0)));
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  Render(*backend);
  for (auto _ : state) {
    state.PauseTiming();
    Tick();
    state.ResumeTiming();
    Render(*backend);
  }
}
// A fixed number of frames, so every run sees the same stretch of play.
BENCHMARK(BM_LevelFramePlaying)->Arg(2)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// Renders the frame once and writes it as PNG.
bool WriteFrame(const std::string& file) {
  std::string error;
  auto backend = rh::SoftwareBackend::Create(1280, 720, error, 2);
  if (!backend) {
    std::fprintf(stderr, "bench_level_frame: %s\n", error.c_str());
    return false;
  }
  Render(*backend);
  Render(*backend);
  const std::vector<uint8_t> png = rh::ReadFramePng(*backend);
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f || std::fwrite(png.data(), 1, png.size(), f) != png.size()) {
    std::fprintf(stderr, "bench_level_frame: cannot write %s\n", file.c_str());
    if (f) std::fclose(f);
    return false;
  }
  std::fclose(f);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string framePng, level = std::string(ROLLHOME_SOURCE_DIR) + "/content/levels/1.tmj";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--frame_png=", 0) == 0) framePng = a.substr(12);
    else if (a.rfind("--level=", 0) == 0) level = a.substr(8);
    else argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!Boot(level)) {
    std::fprintf(stderr, "bench_level_frame: %s\n", g_bootError.c_str());
    Shutdown();
    return 1;
  }
  if (!framePng.empty() && !WriteFrame(framePng)) {
    Shutdown();
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Shutdown();
  return 0;
}
