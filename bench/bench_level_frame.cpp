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

#include "LevelBoot.h"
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

using namespace levelboot;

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
