// The whole headless frame of the game (Engine::Tick: scripts, physics and its bridge,
// contacts, tweens, UI) against a bare Box2D world that steps the same bodies, side by side.
//
// LevelPlayed/N: shipped level N booted as `rollhome --headless --level N.tmj --script
// N.script` does; the first 4 s of its replay are timed frame by frame. The bare world is
// copied from the level's own Box2D world when the timing starts (bodies, shapes, materials,
// masses, velocities, hinges, the layer matrix as collision filters) and makes as many 0.02 s
// steps as the game made. game_us and bare_us are means per frame; ratio = game / bare.
//
// LevelIdle/N: the same level with no input, 5 s after the HUD is up, for 10 s: a steady frame. allocs is
// operator new calls per frame (all threads).
// Coins/1200 and Boxes/256: level 1 with that many coins (static triggers) or crates (dynamic
// bodies) added, idle. Home: the home screen of a player who has won level 1, idle.
//
// Each figure is the median of --reps runs (default 3), each on a freshly booted game.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchGame.h"
#include "platform/event/Trace.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "play/GameController.h"

namespace {

int g_reps = 3;
int g_idleFrames = 600;  // --idle_frames=N: longer idle stretches, for profiling

// ---------------------------------------------------------------- the bare world

std::unique_ptr<b2World> CopyWorld(rh::PhysicsWorld& game) {
  b2World& src = game.world();
  auto w = std::make_unique<b2World>(src.GetGravity());
  w->SetAllowSleeping(src.GetAllowSleeping());
  w->SetContinuousPhysics(src.GetContinuousPhysics());
  std::unordered_map<const b2Body*, b2Body*> bodies;
  for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef d;
    d.type = b->GetType();
    d.position = b->GetPosition();
    d.angle = b->GetAngle();
    d.linearVelocity = b->GetLinearVelocity();
    d.angularVelocity = b->GetAngularVelocity();
    d.linearDamping = b->GetLinearDamping();
    d.angularDamping = b->GetAngularDamping();
    d.allowSleep = b->IsSleepingAllowed();
    d.awake = b->IsAwake();
    d.fixedRotation = b->IsFixedRotation();
    d.bullet = b->IsBullet();
    d.enabled = b->IsEnabled();
    d.gravityScale = b->GetGravityScale();
    b2Body* nb = w->CreateBody(&d);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.density = f->GetDensity();
      fd.isSensor = f->IsSensor();
      // The game filters by its layer matrix; the bare world gets the same as category bits.
      if (auto* c = reinterpret_cast<rh::Collider2D*>(f->GetUserData().pointer); c && c->gameObject()) {
        const int layer = c->gameObject()->layer();
        if (layer >= 0 && layer < 16) {
          fd.filter.categoryBits = uint16_t(1u << layer);
          uint16_t mask = 0;
          for (int j = 0; j < 16; ++j)
            if (game.LayersCollide(layer, j)) mask = uint16_t(mask | (1u << j));
          fd.filter.maskBits = mask;
        }
      }
      nb->CreateFixture(&fd);
    }
    if (d.type == b2_dynamicBody) {
      b2MassData md;
      b->GetMassData(&md);
      nb->SetMassData(&md);
    }
    bodies[b] = nb;
  }
  for (b2Joint* j = src.GetJointList(); j; j = j->GetNext()) {
    if (j->GetType() != e_revoluteJoint) continue;
    auto* r = static_cast<b2RevoluteJoint*>(j);
    b2RevoluteJointDef jd;
    jd.bodyA = bodies[r->GetBodyA()];
    jd.bodyB = bodies[r->GetBodyB()];
    jd.localAnchorA = r->GetLocalAnchorA();
    jd.localAnchorB = r->GetLocalAnchorB();
    jd.referenceAngle = r->GetReferenceAngle();
    jd.enableLimit = r->IsLimitEnabled();
    jd.lowerAngle = r->GetLowerLimit();
    jd.upperAngle = r->GetUpperLimit();
    jd.enableMotor = r->IsMotorEnabled();
    jd.motorSpeed = r->GetMotorSpeed();
    jd.maxMotorTorque = r->GetMaxMotorTorque();
    jd.collideConnected = r->GetCollideConnected();
    w->CreateJoint(&jd);
  }
  return w;
}

// ---------------------------------------------------------------- one measured stretch

struct Stretch {
  double gameUs = 0;  // mean per frame
  double bareUs = 0;  // mean per frame
  double allocs = 0;  // per frame
  double bodies = 0;
  double frames = 0;
};

// Stops the timing when the goal is reached (the win's screens are not play).
struct FinishWatch {
  bool finished = false;
  void OnFinish(rh::Vec2) { finished = true; }
};

// Boots, plays `warmup` frames, then times up to `frames` frames (stopping early when the
// level is won or left). The bare world is copied when the timing starts. Runs in a child
// process, so every measurement starts from a fresh program.
bool Measure(const std::string& level, const std::string& script, int warmup, int frames, Stretch& out,
             std::string& error, const bench::Profile* home = nullptr) {
  bench::ProcessResult r = bench::RunChildReporting([&](std::vector<double>& report) {
    bench::GameSession game;
    std::string data, why;
    if (home) data = bench::CopyProfile(*home, bench::TempFolder("home"));
    if (!game.Boot(level, script, why, data, home ? home->remoteConfig : "")) {
      std::fprintf(stderr, "bench_frame: %s\n", why.c_str());
      return 1;
    }
    FinishWatch watch;
    GameController::finishEvent.Attach(&watch, &FinishWatch::OnFinish);
    for (int i = 0; i < warmup && !watch.finished; ++i) game.Frame();
    rh::PhysicsWorld& physics = rh::PhysicsWorld::Get();
    const double bodies = physics.bodyCount();
    const double fixedStart = rh::Time::fixedTime();
    const uint64_t allocStart = bench::Allocations();
    double total = 0;
    uint64_t inputAllocs = 0;
    int n = 0;
    std::vector<std::unique_ptr<b2World>> bare;  // a few copies: the best of their times counts
    for (int copy = 0; copy < 3; ++copy) bare.push_back(CopyWorld(physics));
    for (; n < frames && !watch.finished && (home || game.inLevel()); ++n) {
      const uint64_t a = bench::Allocations();
      game.Input();
      inputAllocs += bench::Allocations() - a;
      const double t0 = bench::Now();
      game.EngineFrame();
      total += bench::Now() - t0;
    }
    const uint64_t allocs = bench::Allocations() - allocStart - inputAllocs;
    const int steps = int(std::lround((rh::Time::fixedTime() - fixedStart) / rh::Time::kFixedDeltaTime));
    // The bare world steps from the state the game's timing started from.
    double bareBest = 1e30;
    for (auto& w : bare) {
      const double t0 = bench::Now();
      for (int st = 0; st < steps; ++st) w->Step(rh::Time::kFixedDeltaTime, 8, 3);
      bareBest = std::min(bareBest, bench::Now() - t0);
    }
    if (n == 0) {
      std::fprintf(stderr, "bench_frame: nothing to time (the level was over before the timing began)\n");
      return 1;
    }
    report = {total / n * 1e6, bareBest / n * 1e6, double(allocs) / n, bodies, double(n)};
    return 0;
  });
  if (r.status != 0 || r.reported.size() < 5) {
    error = "the measuring child failed (status " + std::to_string(r.status) + ")";
    return false;
  }
  out = {r.reported[0], r.reported[1], r.reported[2], r.reported[3], r.reported[4]};
  return true;
}

void Report(benchmark::State& state, const std::function<bool(Stretch&, std::string&)>& run) {
  std::vector<double> game, bare, allocs, bodies, frames;
  for (auto _ : state) {
    for (int r = 0; r < g_reps; ++r) {
      Stretch s;
      std::string error;
      if (!run(s, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      game.push_back(s.gameUs);
      bare.push_back(s.bareUs);
      allocs.push_back(s.allocs);
      bodies.push_back(s.bodies);
      frames.push_back(s.frames);
    }
    state.SetIterationTime(bench::Median(game) * 1e-6);
  }
  const double g = bench::Median(game), b = bench::Median(bare);
  state.counters["game_us"] = g;
  state.counters["bare_us"] = b;
  state.counters["ratio"] = b > 0 ? g / b : 0;
  state.counters["allocs"] = bench::Median(allocs);
  state.counters["bodies"] = bench::Median(bodies);
  state.counters["frames"] = bench::Median(frames);
}

bench::Profile g_profile;

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("BENCH_DEBUG"))
    rh::g_eventTraceSink = [](const char* name, const std::string& args) {
      if (std::strcmp(name, "updateTargetYCameraEvent")) std::fprintf(stderr, "%.3f %s %s\n", rh::Time::time(), name, args.c_str());
    };
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--reps=", 7) == 0) g_reps = std::max(1, std::atoi(argv[i] + 7));
    else if (std::strncmp(argv[i], "--idle_frames=", 14) == 0) g_idleFrames = std::max(1, std::atoi(argv[i] + 14));
    else argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  const std::string dir = bench::TempFolder("frame");
  const int levels = bench::ShippedLevelCount();
  for (int l = 1; l <= levels; ++l) {
    benchmark::RegisterBenchmark(("LevelPlayed/" + std::to_string(l)).c_str(), [l](benchmark::State& st) {
      Report(st, [l](Stretch& s, std::string& e) {
        return Measure(bench::ShippedLevel(l), bench::ShippedReplay(l), 0, 240, s, e);
      });
    })->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
  }
  for (int l = 1; l <= levels; ++l) {
    benchmark::RegisterBenchmark(("LevelIdle/" + std::to_string(l)).c_str(), [l](benchmark::State& st) {
      Report(st, [l](Stretch& s, std::string& e) { return Measure(bench::ShippedLevel(l), "", 300, g_idleFrames, s, e); });
    })->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
  }
  const std::string coins = bench::WriteLevel(dir, "coins1200", 1200, 0);
  benchmark::RegisterBenchmark("Coins/1200", [coins](benchmark::State& st) {
    Report(st, [coins](Stretch& s, std::string& e) { return Measure(coins, "", 120, g_idleFrames, s, e); });
  })->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
  const std::string boxes = bench::WriteLevel(dir, "boxes256", 0, 256);
  benchmark::RegisterBenchmark("Boxes/256", [boxes](benchmark::State& st) {
    Report(st, [boxes](Stretch& s, std::string& e) { return Measure(boxes, "", 600, g_idleFrames, s, e); });
  })->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Home", [dir](benchmark::State& st) {
    if (g_profile.dataDir.empty()) g_profile = bench::PrepareProfile(dir);
    Report(st, [](Stretch& s, std::string& e) { return Measure("", "", 120, g_idleFrames, s, e, &g_profile); });
  })->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::RemoveFolder(dir);
  return 0;
}
