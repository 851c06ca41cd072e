#pragma once
// What the benchmarks that run the real game share: the game booted headless in this
// process (a level file and its replay), level files made from a shipped one with many more
// objects, child processes timed from outside with their peak memory, and a count of every
// allocation the process makes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rh {
struct Options;
class ScriptPlayer;
class VirtualClock;
}  // namespace rh

namespace bench {

std::string SourceDir();
std::string BinaryDir();
std::string Resources();      // the built resources beside the game
std::string RollhomeBinary();  // the game program of this build, or $ROLLHOME_BENCH_GAME
std::string ShippedLevel(int n);
std::string ShippedReplay(int n);
int ShippedLevelCount();
// A fresh, empty folder under /tmp; removed by RemoveFolder.
std::string TempFolder(const std::string& tag);
void RemoveFolder(const std::string& dir);

// A level file made from shipped level 1 that keeps its ground, borders, ball, goal and sign
// and adds `coins` coins and `boxes` crates on a grid above the ground. Returns the path of
// the written file (in `dir`), named `name`.tmj.
std::string WriteLevel(const std::string& dir, const std::string& name, int coins, int boxes);

// The game booted in this process as `rollhome --headless --level FILE [--script FILE]` does,
// with the same fixed seed, virtual clock and deterministic background work.
class GameSession {
 public:
  GameSession();
  ~GameSession();
  // Boots and plays until the level's HUD is up (the script's clock starts with the level);
  // with no level, until the home screen has started (give a profile that opens on it).
  bool Boot(const std::string& level, const std::string& script, std::string& error, const std::string& dataDir = "",
            const std::string& remoteConfig = "");
  // One frame of 1/60 s: the script's input of the frame, then the engine's frame.
  void Frame();
  // Only the engine's frame (what Frame times); call Input() first.
  void Input();
  void EngineFrame();
  double time() const;
  bool inLevel() const;
  void Shutdown();

 private:
  std::shared_ptr<rh::VirtualClock> clock_;
  std::unique_ptr<rh::ScriptPlayer> script_;
  std::string dataDir_;
  bool booted_ = false;
  bool ownData_ = false;
  bool clickActive_ = false;
};

// A finished child process: exit status, wall time from start to exit and its peak resident
// memory.
struct ProcessResult {
  bool started = false;
  int status = -1;
  double seconds = 0;
  double measured = -1;          // what the child itself reported first (RunChild)
  std::vector<double> reported;  // everything the child reported (RunChild)
  long peakKb = 0;
};
// Runs a program with extra environment entries ("NAME=value") and waits for it.
ProcessResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
// Runs `body` in a forked child (a fresh copy of this process before anything has started);
// the child reports a time through `measured` and exits with the body's status.
ProcessResult RunChild(const std::function<int(double& measured)>& body);
// The same with up to 16 figures reported back.
ProcessResult RunChildReporting(const std::function<int(std::vector<double>& report)>& body);

// A data folder holding the profile of a player who has won level 1 (so the game opens on
// the home screen), and remote settings that do not force the tutorial. Made once by playing
// level 1 with its replay; the files are `dir`/profile and `dir`/remote.json.
struct Profile {
  std::string dataDir;
  std::string remoteConfig;
};
Profile PrepareProfile(const std::string& dir);
// A copy of the profile's data folder in `dir` (a run changes the profile it opens).
std::string CopyProfile(const Profile& p, const std::string& dir);

// The windowed game in this process (use it in a child) on SDL's dummy video driver: boots
// with `options`, then runs frames in real time until `done(secondsSinceStart)` says so after
// a presented frame. Returns the exit status (0 when `done` ended it).
int RunWindowed(const rh::Options& options, const std::function<bool(double)>& done);

// operator new calls of the whole process so far.
uint64_t Allocations();

double Median(std::vector<double> v);
double Now();  // seconds on a steady clock

}  // namespace bench
