/*
 * Runs the real game for benchmarks, either inside the calling process or in a child whose time
 * and peak memory are taken from outside. In process, GameSession boots the headless game with a
 * fixed seed and a virtual clock, then steps it frame by frame until Shutdown. Children are forked
 * and reaped by one shared Wait, and figures from a forked body come back over a pipe. Replaced
 * allocation operators count calls as all this runs. The game's options, clock, seed and scenes
 * are global, so sessions must follow one another and not overlap.
 */
#include "BenchGame.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/Application.h"
#include "platform/app/Input.h"
#include "platform/app/MainThread.h"
#include "platform/app/Script.h"
#include "platform/device/Clock.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Clickable.h"
#include "play/GamePlayScene.h"
#include "startup/GameBoot.h"
#include "startup/GameOptions.h"

// ---------------------------------------------------------------- allocation counter

namespace {
std::atomic<uint64_t> g_allocations{0};
}

// Replaces the global operator new so that the program's calls pass the counter; direct malloc
// calls do not. Relaxed ordering is enough because only the total matters.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for running out of memory, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  // aligned_alloc wants a multiple of the alignment, so the size is rounded up: 20 bytes at
  // alignment 16 become 35 / 16 * 16 = 32.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
// Memory from malloc and from aligned_alloc is released with free, so the aligned and plain forms
// of delete can do the same.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace bench {

namespace fs = std::filesystem;
using Json = nlohmann::json;

uint64_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }

// Sorts its own copy, so the caller's order is kept. An even count gives the mean of the two
// middle values: {1, 2, 3, 10} gives 0.5 * (2 + 3) = 2.5. No values give 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// ---------------------------------------------------------------- places

std::string SourceDir() { return ROLLHOME_SOURCE_DIR; }
std::string BinaryDir() { return ROLLHOME_BINARY_DIR; }
std::string Resources() { return BinaryDir() + "/resources"; }
std::string RollhomeBinary() {
  // Another build's program (ROLLHOME_BENCH_GAME=/path/to/rollhome), to measure it side by side.
  if (const char* other = std::getenv("ROLLHOME_BENCH_GAME"); other && *other) return other;
  return BinaryDir() + "/rollhome";
}
std::string ShippedLevel(int n) { return SourceDir() + "/content/levels/" + std::to_string(n) + ".tmj"; }
std::string ShippedReplay(int n) { return SourceDir() + "/tests/levels/" + std::to_string(n) + ".script"; }

// A level counts only if both its map and its replay exist, and counting stops at the first gap:
// with 1, 2 and 4 present the result is 2.
int ShippedLevelCount() {
  int n = 0;
  while (fs::exists(ShippedLevel(n + 1)) && fs::exists(ShippedReplay(n + 1))) ++n;
  return n;
}

std::string TempFolder(const std::string& tag) {
  std::string pattern = "/tmp/rollhome-bench-" + tag + "-XXXXXX";
  // mkdtemp writes the chosen name over the X characters, so it needs a writable, null-terminated
  // buffer.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return "";
  return buf.data();
}

void RemoveFolder(const std::string& dir) {
  std::error_code ec;
  // The empty check covers a folder that was never made and a repeated Shutdown. A file that
  // cannot be removed sets ec instead of throwing.
  if (!dir.empty()) fs::remove_all(dir, ec);
}

// ---------------------------------------------------------------- generated levels

std::string WriteLevel(const std::string& dir, const std::string& name, int coins, int boxes) {
  std::ifstream in(ShippedLevel(1));
  // With exceptions turned off, a missing or malformed file gives a discarded value, which becomes
  // an empty path for the caller.
  Json map = Json::parse(in, nullptr, false);
  if (map.is_discarded()) return "";
  Json& layer = map["layers"][0];
  Json kept = Json::array();
  int nextId = 1;
  for (const Json& o : layer["objects"]) {
    const std::string kind = o.value("class", o.value("type", ""));
    if (kind == "ground" || kind == "border" || kind == "player" || kind == "home" || kind == "level-sign") {
      kept.push_back(o);
      // Keeps new ids clear of the kept ones: if the highest kept id is 9, the first added object
      // gets 10.
      nextId = std::max(nextId, o.value("id", 0) + 1);
    }
  }
  auto point = [&](const char* kind, double x, double y) {
    Json o = {{"id", nextId++}, {"name", ""}, {"type", kind}, {"class", kind}, {"x", x},          {"y", y},
              {"width", 0},     {"height", 0}, {"rotation", 0}, {"visible", true}, {"point", true}};
    kept.push_back(o);
  };
  // Coins 60 to a row, rows 0.75 units apart from 4 units up; crates 40 to a row higher up.
  for (int i = 0; i < coins; ++i) point("coin", 384 + 58.0 * (i % 60), -256 - 48.0 * (i / 60));
  // The remainder picks the column and the integer division the row. Box 41 is second in the
  // second row: x = 640 + 80 = 720, y = -1400 - 80 = -1480, higher up because y grows downwards.
  for (int i = 0; i < boxes; ++i) point("box", 640 + 80.0 * (i % 40), -1400 - 80.0 * (i / 40));
  layer["objects"] = kept;
  map["nextobjectid"] = nextId;
  const std::string path = dir + "/" + name + ".tmj";
  std::ofstream out(path);
  out << map.dump();
  return out ? path : "";
}

// ---------------------------------------------------------------- the game in this process

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// An active Level scene is not enough: a GamePlayScene under one of its roots must also have set
// m_ready.
bool HudReady() {
  rh::Scene* scene = rh::SceneManager::ActiveScene();
  if (!scene || scene->name() != "Level") return false;
  for (const auto& root : scene->roots())
    if (const GamePlayScene* hud = root->GetComponentInChildren<GamePlayScene>(); hud && hud->m_ready) return true;
  return false;
}
}  // namespace

GameSession::GameSession() = default;
GameSession::~GameSession() { Shutdown(); }

bool GameSession::Boot(const std::string& level, const std::string& script, std::string& error,
                       const std::string& dataDir, const std::string& remoteConfig) {
  // Shutdown deletes the folder only if it was made here; one passed in stays with the caller.
  ownData_ = dataDir.empty();
  dataDir_ = ownData_ ? TempFolder("data") : dataDir;
  if (dataDir_.empty()) {
    error = "cannot make a temporary data folder";
    return false;
  }
  if (!fs::is_directory(Resources())) {
    error = "no resources at " + Resources() + " (build the content targets first)";
    return false;
  }
  if (!script.empty()) {
    std::ifstream in(script, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    rh::ParsedScript parsed = rh::ParseScript(ss.str(), script);
    if (!in || !parsed.error.empty()) {
      error = "cannot read the script " + script + " " + parsed.error;
      return false;
    }
    script_ = std::make_unique<rh::ScriptPlayer>(std::move(parsed.lines));
  }
  rh::Options o;
  o.headless = true;
  o.dataDir = dataDir_;
  o.resources = Resources();
  if (!level.empty()) o.program[GameOptions::kLevel] = level;
  if (!remoteConfig.empty()) o.program[GameOptions::kRemoteConfig] = remoteConfig;
  rh::Application::SetOptions(o);
  clock_ = std::make_shared<rh::VirtualClock>(rh::SystemClock().NowUtcSeconds(), 0);
  rh::Clock::Install(clock_);
  rh::MainThread::SetDeterministic(true);
  rh::Random::Seed(20261223u);
  // Set before Start, so that scenes loaded during the boot reach the script player as well.
  rh::SceneManager::SceneLoadedHook() = [this](rh::Scene& s) {
    if (script_) script_->OnSceneStarted(s.name(), rh::Time::time());
  };
  if (!GameBoot::Start(error)) return false;
  // Set before the wait below, so that Shutdown still stops a game whose first screen never came
  // up.
  booted_ = true;
  auto ready = [&] { return level.empty() ? rh::SceneManager::ActiveSceneName() == "Home" : HudReady(); };
  // 3600 frames of 1/60 s are one minute of game time, whatever the wall clock says; the limit
  // ends a boot that never gets ready.
  for (int frame = 0; frame < 60 * 60 && !ready(); ++frame) {
    Frame();
    if (rh::Application::quitting()) {
      error = "the game quit while starting: " + rh::Application::failureMessage();
      return false;
    }
  }
  if (!ready()) {
    error = level.empty() ? "the home screen did not come up within a minute of game time"
                          : "the level's HUD did not come up within a minute of game time";
    return false;
  }
  return true;
}

void GameSession::Input() {
  rh::Input::NewFrame();
  // A click lasts one frame: the touch set by the previous call is lifted before the script can
  // set a new one.
  if (clickActive_) {
    rh::Input::SetTouches({});
    clickActive_ = false;
  }
  if (!script_) return;
  for (auto& a : script_->Step(rh::Time::time())) {
    switch (a.kind) {
      case rh::ScriptPlayer::Action::Kind::KeyDown: rh::Input::SetKey(a.key, true); break;
      case rh::ScriptPlayer::Action::Kind::KeyUp: rh::Input::SetKey(a.key, false); break;
      case rh::ScriptPlayer::Action::Kind::Click:
        if (rh::GameObject* target = rh::FindClickable(a.target))
          if (auto at = rh::ScreenPointOf(target)) {
            rh::Input::SetTouches({rh::Touch{0, *at}});
            clickActive_ = true;
          }
        break;
    }
  }
}

// The device clock moves by the same step as the engine, after the tick, so the two keep the same
// pace.
void GameSession::EngineFrame() {
  rh::Engine::Get().Tick(kFrame);
  clock_->Advance(kFrame);
}

void GameSession::Frame() {
  Input();
  EngineFrame();
}

double GameSession::time() const { return rh::Time::time(); }
bool GameSession::inLevel() const { return rh::SceneManager::ActiveSceneName() == "Level"; }

// Background work is finished before the game is stopped, and the engine is reset last. A second
// call finds booted_ false and dataDir_ empty and changes nothing, so the destructor may follow an
// explicit call.
void GameSession::Shutdown() {
  if (booted_) {
    rh::MainThread::WaitForAll();
    GameBoot::Stop();
    // The hook captures this session, so it is dropped while the session still exists.
    rh::SceneManager::SceneLoadedHook() = nullptr;
    rh::Engine::Get().Reset();
    booted_ = false;
  }
  script_.reset();
  if (ownData_) RemoveFolder(dataDir_);
  dataDir_.clear();
}

// ---------------------------------------------------------------- child processes

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {
// wait4 reaps this one child and returns its own resource usage, so earlier children do not affect
// the peak. A normal exit gives its code; death by a signal gives 128 plus the signal number, so
// signal 9 gives 137. If the wait fails, status stays -1.
ProcessResult Wait(pid_t pid, double started) {
  ProcessResult r;
  r.started = true;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0) return r;
  r.seconds = Now() - started;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  r.peakKb = usage.ru_maxrss;
  return r;
}
}  // namespace

ProcessResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Empties the stdio buffers before the fork; otherwise the child could print the same pending
  // text again.
  std::fflush(nullptr);
  const double started = Now();
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    // The game's own output would mix with the benchmark's table.
    if (FILE* null = std::fopen("/dev/null", "w")) {
      dup2(fileno(null), 1);
      dup2(fileno(null), 2);
    }
    execv(args[0], args.data());
    // Reached only if execv failed. _exit leaves without running the exit handlers copied from the
    // parent.
    _exit(127);
  }
  return Wait(pid, started);
}

// The child sends one fixed record of 17 doubles: the count, then up to 16 figures, the rest zero.
// A report of {1.5, 2} travels as 2, 1.5, 2, 0 and so on. A fixed size lets the parent tell a
// whole record from a broken one.
ProcessResult RunChildReporting(const std::function<int(std::vector<double>& report)>& body) {
  constexpr size_t kMax = 16;
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(nullptr);
  const double started = Now();
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    close(fds[0]);
    std::vector<double> report;
    const int status = body(report);
    double out[kMax + 1] = {double(std::min(report.size(), kMax))};
    for (size_t i = 0; i < report.size() && i < kMax; ++i) out[i + 1] = report[i];
    if (write(fds[1], out, sizeof out) != sizeof out) _exit(126);
    std::fflush(nullptr);
    _exit(status);
  }
  // The parent must close its write end; otherwise the read below would wait for ever when a child
  // dies without reporting.
  close(fds[1]);
  double in[kMax + 1] = {0};
  // An incomplete record counts as no figures, which leaves reported empty and measured at -1.
  if (read(fds[0], in, sizeof in) != sizeof in) in[0] = 0;
  close(fds[0]);
  ProcessResult r = Wait(pid, started);
  for (size_t i = 0; i < size_t(in[0]) && i < kMax; ++i) r.reported.push_back(in[i + 1]);
  if (!r.reported.empty()) r.measured = r.reported[0];
  return r;
}

ProcessResult RunChild(const std::function<int(double& measured)>& body) {
  return RunChildReporting([&](std::vector<double>& report) {
    double measured = -1;
    const int status = body(measured);
    report.push_back(measured);
    return status;
  });
}

}  // namespace bench

namespace bench {

Profile PrepareProfile(const std::string& dir) {
  Profile p{dir + "/profile", dir + "/remote.json"};
  std::ofstream(p.remoteConfig) << "{\"FORCE_PLAY_BEGIN\": false}\n";
  RunProgram({RollhomeBinary(), "--headless", "--data-dir", p.dataDir, "--level", ShippedLevel(1), "--script",
              ShippedReplay(1), "--seconds", "12"});
  return p;
}

std::string CopyProfile(const Profile& p, const std::string& dir) {
  std::error_code ec;
  // Clears what the last run left in the folder, which copying alone would not remove.
  fs::remove_all(dir, ec);
  fs::copy(p.dataDir, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  return dir;
}

// Times run from before the boot, so the value given to done includes it. Returns 3 if the boot
// fails, 1 if the window cannot open or is closed, and the game's own exit code if it quits.
int RunWindowed(const rh::Options& options, const std::function<bool(double)>& done) {
  const double started = Now();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  rh::Application::SetOptions(options);
  std::string error;
  if (!GameBoot::Start(error)) return 3;
  rh::WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  auto window = rh::Window::Open(wo, error);
  if (!window) return 1;
  while (!window->quitRequested() && !rh::Application::quitting()) {
    window->PollEvents();
    // A slow frame advances the game by at most 0.1 s: after a stall of 0.4 s the tick still gets
    // 0.1.
    const float dt = static_cast<float>(std::min(0.1, window->SecondsSinceLastPresent()));
    rh::Engine::Get().Tick(dt);
    if (rh::Scene* scene = rh::SceneManager::ActiveScene())
      rh::Renderer::RenderFrame(*scene, &rh::SceneManager::PersistentScene(), window->backend());
    window->Present();
    if (done(Now() - started)) return 0;
  }
  return rh::Application::quitting() ? rh::Application::exitCode() : 1;
}

}  // namespace bench
