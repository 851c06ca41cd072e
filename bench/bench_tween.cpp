// The cost of one frame of the tween manager with 10,000 tweens running.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60;

// Endless yoyo loops, so every tween keeps running however long the benchmark lasts.
void BM_FloatTweens(benchmark::State& state) {
  // The tween manager is shared by the whole process, so tweens left by an earlier benchmark would
  // be updated and timed here too.
  rh::Tweens::KillAll();
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    // The tween's getter and setter keep this pointer, so values must not be resized while tweens
    // are running.
    float* v = &values[static_cast<size_t>(i)];
    // Durations run from 1 s to 10.999 s, so the tweens reach their turning points on different
    // frames instead of all together.
    rh::Tweens::To([v] { return *v; }, [v](float n) { *v = n; }, 10.0f, 1.0f + 0.001f * i)
        .SetLoops(-1, rh::LoopType::Yoyo);
  }
  for (auto _ : state) {
    rh::Tweens::Update(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
  // Must happen before values goes out of scope, because the tweens still point into it.
  rh::Tweens::KillAll();
}
BENCHMARK(BM_FloatTweens)->Unit(benchmark::kMicrosecond);

// Positions of live targets with an update callback, as the game's moves are.
void BM_Vec3TweensWithTargets(benchmark::State& state) {
  rh::Tweens::KillAll();
  // The tweens get plain pointers to these objects; this vector owns them and keeps them alive
  // until after the KillAll below.
  std::vector<std::unique_ptr<rh::Object>> targets;
  std::vector<rh::Vec3> positions(kTweens);
  long long updates = 0;
  targets.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    targets.push_back(std::make_unique<rh::Object>());
    rh::Vec3* p = &positions[static_cast<size_t>(i)];
    // All of these share one duration of 2 s, or 120 frames each way, so unlike the float tweens
    // they all turn round together.
    rh::Tweens::To([p] { return *p; }, [p](rh::Vec3 n) { *p = n; }, rh::Vec3{5, 3, 0}, 2.0f)
        .SetEase(rh::Ease::InOutQuint)
        .SetLoops(-1, rh::LoopType::Yoyo)
        .SetTarget(targets.back().get())
        .OnUpdate([&updates] { ++updates; });
  }
  for (auto _ : state) {
    rh::Tweens::Update(kFrame);
    benchmark::DoNotOptimize(positions.data());
  }
  // Makes the counter count as used, so the callback's work cannot be optimised away.
  benchmark::DoNotOptimize(updates);
  state.SetItemsProcessed(state.iterations() * kTweens);
  rh::Tweens::KillAll();
}
BENCHMARK(BM_Vec3TweensWithTargets)->Unit(benchmark::kMicrosecond);

// Paths at constant speed along a ten-point Catmull-Rom curve.
void BM_PathTweens(benchmark::State& state) {
  rh::Tweens::KillAll();
  std::vector<rh::Vec3> positions(kTweens);
  std::vector<rh::Vec3> waypoints;
  // The y values go 1, 2, 0, 1, 2, 0 and so on, so the curve keeps bending; a straight line of
  // points would be an easier case.
  for (int k = 1; k <= 10; ++k) waypoints.push_back({static_cast<float>(k), static_cast<float>(k % 3), 0});
  for (int i = 0; i < kTweens; ++i) {
    rh::Vec3* p = &positions[static_cast<size_t>(i)];
    rh::Tweens::Path([p] { return *p; }, [p](rh::Vec3 n) { *p = n; }, waypoints, 4.0f,
                     rh::PathType::CatmullRom)
        .SetEase(rh::Ease::Linear)
        .SetLoops(-1, rh::LoopType::Yoyo);
  }
  for (auto _ : state) {
    rh::Tweens::Update(kFrame);
    benchmark::DoNotOptimize(positions.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
  // The paths' setters write into positions, so they have to go before it does.
  rh::Tweens::KillAll();
}
BENCHMARK(BM_PathTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
