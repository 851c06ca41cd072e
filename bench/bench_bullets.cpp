// Bullets have no lifetime: a shooter facing open space keeps firing for as long as the level
// runs. This plays a level of four spore-cannons shooting off the open left end of the level
// (bench/shooters.tmj, made by bench/shooters.py) for ten minutes of game time and times a game
// frame (the engine's tick: scripts, tweens, animations, physics; no drawing) near the start and
// again after the ten minutes. The two must be alike: the cost of a frame does not grow with the
// bullets fired.
//
// Counters: "bullets" the shots in the scene (in open space, every one fired), "flying" those
// still moved and simulated, "game_s" the game time played. --level=FILE.tmj plays another level.
#include <benchmark/benchmark.h>

#include <string>

#include "LevelBoot.h"
#include "enemies/monsters/ObjectMonsterFire.h"
#include "enemies/monsters/ObjectMonsterFireBullet.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

using namespace levelboot;

constexpr double kTenMinutes = 600;
constexpr int kTimedFrames = 600;  // ten seconds of play per measure

double g_start = 0;  // game time when the level was up

// The shots in the scene: bullets outside a cannon (each cannon keeps its own, inactive, to copy).
void Count(benchmark::State& state) {
  int all = 0, flying = 0;
  rh::SceneManager::ActiveScene()->ForEachObject([&](rh::GameObject* g) {
    const auto* b = g->GetComponent<ObjectMonsterFireBullet>();
    const rh::GameObject* parent = g->parentObject();
    if (!b || (parent && parent->GetComponent<ObjectMonsterFire>())) return;
    ++all;
    if (!b->parked() && !b->m_dead) ++flying;
  });
  state.counters["bullets"] = all;
  state.counters["flying"] = flying;
  state.counters["game_s"] = rh::Time::time() - g_start;
}

void TimeFrames(benchmark::State& state) {
  for (auto _ : state) Tick();
  Count(state);
}

void BM_BulletsFrameAtStart(benchmark::State& state) { TimeFrames(state); }
BENCHMARK(BM_BulletsFrameAtStart)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BulletsFrameAfterTenMinutes(benchmark::State& state) {
  while (rh::Time::time() - g_start < kTenMinutes) Tick();
  TimeFrames(state);
}
BENCHMARK(BM_BulletsFrameAfterTenMinutes)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::string level = std::string(ROLLHOME_SOURCE_DIR) + "/bench/shooters.tmj";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--level=", 0) == 0) level = a.substr(8);
    else argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!Boot(level)) {
    std::fprintf(stderr, "bench_bullets: %s\n", g_bootError.c_str());
    Shutdown();
    return 1;
  }
  g_start = rh::Time::time();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Shutdown();
  return 0;
}
