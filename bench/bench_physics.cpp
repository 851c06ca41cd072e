// The physics step under load: 200 dynamic circles dropped on static ground, one second of
// simulated time (50 steps) per iteration, contact reports and pose write-back included.
#include <benchmark/benchmark.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {

using namespace rh;

// Starts from an engine reset, so every iteration drops the same pile and nothing is left over
// from the one before.
void BuildPile() {
  Engine::Get().Reset();
  SceneManager::RegisterScene("Bench", [](Scene&) {});
  SceneManager::LoadScene("Bench");
  Engine::Get().Tick(0);
  GameObject* ground = GameObject::Create("ground");
  ground->transform()->SetPosition({0, -1, 0});
  // Centred at y = -1 and 2 high, the ground has its top at y = 0. It reaches from x = -30 to 30,
  // beyond the outermost balls at -20 and 19.5.
  ground->AddComponent<BoxCollider2D>()->SetSize({60, 2});
  for (int i = 0; i < 200; ++i) {
    GameObject* g = GameObject::Create("ball");
    // Rows of 80, 80 and 40. Ball 199 is in column 39 of row 2, at (-0.5, 2.2). The spacing of 0.5
    // by 0.6 exceeds the diameter of 0.4, so no balls overlap at the start.
    g->transform()->SetPosition({-20.0f + 0.5f * static_cast<float>(i % 80), 1.0f + 0.6f * static_cast<float>(i / 80), 0});
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  }
}

void BM_PhysicsSecondOf200Circles(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    BuildPile();
    state.ResumeTiming();
    for (int step = 0; step < 50; ++step) Engine::Get().Tick(Time::kFixedDeltaTime);
  }
  // An item is one step, not one circle.
  state.SetItemsProcessed(state.iterations() * 50);
  Engine::Get().Reset();
}
BENCHMARK(BM_PhysicsSecondOf200Circles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
