// Start-up and peak memory of the game as a program.
//
// HeadlessFirstFrame: `rollhome --headless --seconds 0.01` with an existing profile (a player
// who has won level 1): the whole process, exec to exit, one frame run. ProgramOnly is
// `rollhome --help`, the cost of starting the program at all.
// WindowHomeReady: the windowed game (SDL's dummy video driver, SDL's own renderer) in a
// child process, from the child's start to the first presented frame of the home screen.
// PeakHeadless/N: peak resident memory of `rollhome --headless --level N.tmj --script
// N.script --seconds 20`: the level played and won, then the home screen.
// PeakWindow/N: the same level in the windowed game for 3 s, then the home screen for 1.5 s.
// Times are medians of the repetitions; peak_mb is the largest peak seen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "platform/app/Application.h"
#include "platform/scene/Scene.h"
#include "startup/GameOptions.h"

namespace {

constexpr int kRuns = 7;
std::string g_dir;
bench::Profile g_profile;

const bench::Profile& Profile() {
  if (g_profile.dataDir.empty()) g_profile = bench::PrepareProfile(g_dir);
  return g_profile;
}

void Finish(benchmark::State& state, const std::vector<double>& seconds, long peakKb) {
  state.counters["median_ms"] = bench::Median(seconds) * 1e3;
  state.counters["min_ms"] = seconds.empty() ? 0 : *std::min_element(seconds.begin(), seconds.end()) * 1e3;
  state.counters["peak_mb"] = double(peakKb) / 1024.0;
}

void BM_ProgramOnly(benchmark::State& state) {
  std::vector<double> seconds;
  long peak = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) {
      bench::ProcessResult r = bench::RunProgram({bench::RollhomeBinary(), "--help"});
      seconds.push_back(r.seconds);
      peak = std::max(peak, r.peakKb);
    }
    state.SetIterationTime(bench::Median(seconds));
  }
  Finish(state, seconds, peak);
}
BENCHMARK(BM_ProgramOnly)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HeadlessFirstFrame(benchmark::State& state) {
  const bench::Profile& p = Profile();
  std::vector<double> seconds;
  long peak = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) {
      const std::string data = bench::CopyProfile(p, g_dir + "/first-frame");
      bench::ProcessResult r = bench::RunProgram({bench::RollhomeBinary(), "--headless", "--data-dir", data,
                                                  "--remote-config", p.remoteConfig, "--seconds", "0.01"});
      if (r.status != 0) {
        state.SkipWithError("the game failed");
        return;
      }
      seconds.push_back(r.seconds);
      peak = std::max(peak, r.peakKb);
    }
    state.SetIterationTime(bench::Median(seconds));
  }
  Finish(state, seconds, peak);
}
BENCHMARK(BM_HeadlessFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

rh::Options WindowOptions(const std::string& data, const std::string& level) {
  rh::Options o;
  o.dataDir = data;
  o.resources = bench::Resources();
  o.program[GameOptions::kRemoteConfig] = Profile().remoteConfig;
  if (!level.empty()) o.program[GameOptions::kLevel] = level;
  return o;
}

void BM_WindowHomeReady(benchmark::State& state) {
  const bench::Profile& p = Profile();
  std::vector<double> seconds;
  long peak = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) {
      const std::string data = bench::CopyProfile(p, g_dir + "/window-home");
      bench::ProcessResult r = bench::RunChild([&](double& measured) {
        return bench::RunWindowed(WindowOptions(data, ""), [&](double t) {
          if (rh::SceneManager::ActiveSceneName() != "Home") return t > 20;
          measured = t;
          return true;
        });
      });
      if (r.status != 0 || r.measured < 0) {
        state.SkipWithError("the windowed game failed or never reached the home screen");
        return;
      }
      seconds.push_back(r.measured);
      peak = std::max(peak, r.peakKb);
    }
    state.SetIterationTime(bench::Median(seconds));
  }
  Finish(state, seconds, peak);
}
BENCHMARK(BM_WindowHomeReady)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PeakHeadless(benchmark::State& state) {
  const int level = int(state.range(0));
  long peak = 0;
  std::vector<double> seconds;
  for (auto _ : state) {
    for (int i = 0; i < 2; ++i) {
      const std::string data = g_dir + "/peak-headless-" + std::to_string(i);
      bench::ProcessResult r = bench::RunProgram({bench::RollhomeBinary(), "--headless", "--data-dir", data, "--level",
                                                  bench::ShippedLevel(level), "--script", bench::ShippedReplay(level),
                                                  "--seconds", "20"});
      bench::RemoveFolder(data);
      if (r.status != 0) {
        state.SkipWithError("the game failed");
        return;
      }
      peak = std::max(peak, r.peakKb);
      seconds.push_back(r.seconds);
    }
    state.SetIterationTime(bench::Median(seconds));
  }
  Finish(state, seconds, peak);
}

void BM_PeakWindow(benchmark::State& state) {
  const int level = int(state.range(0));
  long peak = 0;
  std::vector<double> seconds;
  for (auto _ : state) {
    const std::string data = bench::CopyProfile(Profile(), g_dir + "/peak-window");
    bench::ProcessResult r = bench::RunChild([&](double& measured) {
      double levelAt = -1, homeAt = -1;
      return bench::RunWindowed(WindowOptions(data, bench::ShippedLevel(level)), [&](double t) {
        const std::string& scene = rh::SceneManager::ActiveSceneName();
        if (scene == "Level" && levelAt < 0) levelAt = t;
        if (levelAt >= 0 && homeAt < 0 && t > levelAt + 3) {
          rh::SceneManager::LoadScene("Home");
          homeAt = t;
        }
        measured = t;
        return (homeAt >= 0 && t > homeAt + 1.5) || t > 30;
      });
    });
    if (r.status != 0) {
      state.SkipWithError("the windowed game failed");
      return;
    }
    peak = std::max(peak, r.peakKb);
    seconds.push_back(r.seconds);
    state.SetIterationTime(bench::Median(seconds));
  }
  Finish(state, seconds, peak);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  g_dir = bench::TempFolder("startup");
  for (auto* bm : {benchmark::RegisterBenchmark("BM_PeakHeadless", BM_PeakHeadless),
                   benchmark::RegisterBenchmark("BM_PeakWindow", BM_PeakWindow)})
    bm->DenseRange(1, bench::ShippedLevelCount())->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::RemoveFolder(g_dir);
  return 0;
}
