// Entering and leaving a level as its object count grows: level 1's ground, borders, ball,
// goal and sign plus coins and crates (half each) up to 30, 300 and 3,000 objects.
//
// Enter: the frame that switches from an empty scene into the level and the frame after it
// (the level is placed when its scene starts). Leave: the frame that switches from the level
// to an empty scene. us_per_object = the time / objects; linear cost keeps it flat.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGame.h"
#include "platform/scene/Scene.h"
#include "startup/GameAssetManager.h"

namespace {

constexpr int kBaseObjects = 8;  // ground, 4 borders, ball, goal, sign
constexpr int kCycles = 5;

std::string g_dir;

void BM_LevelEnterLeave(benchmark::State& state) {
  const int objects = int(state.range(0));
  const int extra = objects - kBaseObjects;
  const std::string name = "objects" + std::to_string(objects);
  const std::string level = bench::WriteLevel(g_dir, name, extra / 2, extra - extra / 2);
  bench::GameSession game;
  std::string error;
  if (!game.Boot(level, "", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  rh::SceneManager::RegisterScene("BenchEmpty", [](rh::Scene&) {});
  std::vector<double> enter, leave;
  for (auto _ : state) {
    for (int cycle = 0; cycle < kCycles; ++cycle) {
      for (int i = 0; i < 30; ++i) game.Frame();
      rh::SceneManager::LoadScene("BenchEmpty");
      game.Input();
      double t0 = bench::Now();
      game.EngineFrame();
      leave.push_back(bench::Now() - t0);
      game.Frame();
      GameAssetManager::s_tryLevel = name;  // the level file is played once per load
      rh::SceneManager::LoadScene("Level");
      double sum = 0;
      for (int f = 0; f < 2; ++f) {
        game.Input();
        t0 = bench::Now();
        game.EngineFrame();
        sum += bench::Now() - t0;
      }
      enter.push_back(sum);
    }
    state.SetIterationTime(bench::Median(enter) + bench::Median(leave));
  }
  const double e = bench::Median(enter), l = bench::Median(leave);
  state.counters["enter_ms"] = e * 1e3;
  state.counters["leave_ms"] = l * 1e3;
  state.counters["enter_us_per_object"] = e * 1e6 / objects;
  state.counters["leave_us_per_object"] = l * 1e6 / objects;
  game.Shutdown();
}
BENCHMARK(BM_LevelEnterLeave)->Arg(30)->Arg(300)->Arg(3000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  g_dir = bench::TempFolder("load");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::RemoveFolder(g_dir);
  return 0;
}
