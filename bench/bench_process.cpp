// Whole runs of the game as a program, boot included: 600 simulated seconds of each shipped
// level, as a bot or CI run would play them.
//
// Level/N: `rollhome --headless --level N.tmj --seconds 600` with no input: ten minutes in the
// level (the ball waits at its start; every object runs).
// Replay/N: `... --script N.script --seconds 600`: the level won by its replay, then the home
// screen for the rest.
// speed = simulated seconds / wall seconds (x real time), the median of --runs (default 3).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchGame.h"

namespace {

int g_runs = 3;
std::string g_dir;
constexpr double kSimulated = 600;

void Run(benchmark::State& state, int level, bool replay) {
  std::vector<double> seconds;
  long peak = 0;
  for (auto _ : state) {
    for (int i = 0; i < g_runs; ++i) {
      const std::string data = g_dir + "/run";
      std::vector<std::string> argv = {bench::RollhomeBinary(), "--headless", "--data-dir", data, "--level",
                                       bench::ShippedLevel(level), "--seconds", "600"};
      if (replay) argv.insert(argv.end(), {"--script", bench::ShippedReplay(level)});
      bench::ProcessResult r = bench::RunProgram(argv);
      bench::RemoveFolder(data);
      if (r.status != 0) {
        state.SkipWithError("the game failed");
        return;
      }
      seconds.push_back(r.seconds);
      peak = std::max(peak, r.peakKb);
    }
    state.SetIterationTime(bench::Median(seconds));
  }
  state.counters["speed"] = kSimulated / bench::Median(seconds);
  state.counters["peak_mb"] = double(peak) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--runs=", 7) == 0) g_runs = std::max(1, std::atoi(argv[i] + 7));
    else argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  g_dir = bench::TempFolder("process");
  for (int l = 1; l <= bench::ShippedLevelCount(); ++l) {
    benchmark::RegisterBenchmark(("Level/" + std::to_string(l)).c_str(), [l](benchmark::State& s) { Run(s, l, false); })
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Replay/" + std::to_string(l)).c_str(), [l](benchmark::State& s) { Run(s, l, true); })
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::RemoveFolder(g_dir);
  return 0;
}
