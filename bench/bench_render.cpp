// One level frame on the software back end at 1280×720: three screen-wide background layers,
// ~600 sprites from one atlas page (ground tiles, coins, objects, some rotated and tinted),
// a few masked sprites, and world text. The game aims for under 4 ms per such frame.
// The dimmed variant adds a half-transparent layer over the whole screen, as behind a panel.
// The null back end variant measures the engine's own work (collect, cull, sort, batch).
#include <benchmark/benchmark.h>

#include <random>

#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/NullBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace {

using namespace rh;

// A 1024² page holding 16 pictures of 128² (some with transparent corners like real art),
// and a background picture of its own.
void MakeArt() {
  Image page(1024, 1024);
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x) {
      uint8_t* p = page.pixel(x, y);
      const int cx = x % 128 - 64, cy = y % 128 - 64;
      p[0] = uint8_t(x / 4);
      p[1] = uint8_t(y / 4);
      p[2] = 120;
      p[3] = cx * cx + cy * cy < 60 * 60 ? 255 : 0;
    }
  Texture tex = MakeTexture("bench/page", std::move(page));
  for (int i = 0; i < 16; ++i) {
    SpriteData d;
    d.name = "bench/s" + std::to_string(i);
    d.rect = {float(i % 8) * 128, float(i / 8) * 128, 128, 128};
    d.textureData = tex;
    d.texture = tex->key();
    Sprites::Add(d);
  }
  Image bg(512, 288);
  for (int y = 0; y < 288; ++y)
    for (int x = 0; x < 512; ++x) {
      uint8_t* p = bg.pixel(x, y);
      p[0] = 90;
      p[1] = uint8_t(150 + y / 8);
      p[2] = 220;
      p[3] = y > 150 ? 255 : 0;  // the upper half of far layers is sky
    }
  SpriteData d;
  d.name = "bench/bg";
  d.rect = {0, 0, 512, 288};
  d.pixelsPerUnit = 512.0f / 15.0f;  // 15 units wide: the whole 16:9 view
  d.textureData = MakeTexture("bench/bg", std::move(bg));
  d.texture = "bench/bg";
  Sprites::Add(d);
}

void BuildLevel() {
  Engine::Get().Reset();
  SceneManager::UnregisterAll();
  SceneManager::RegisterScene("Level", [](Scene&) {});
  SceneManager::LoadScene("Level");
  Engine::Get().Tick(0);
  Device::Info().screenWidth = 1280;
  Device::Info().screenHeight = 720;
  MakeArt();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  for (int layer = 0; layer < 3; ++layer) {
    GameObject* g = GameObject::Create("bg" + std::to_string(layer));
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Find("bench/bg");
    r->sortingLayerName = "Background";
    r->sortingOrder = layer;
  }
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> x(-9, 9), y(-5, 5), size(0.3f, 0.9f), turn(0, 360);
  for (int i = 0; i < 600; ++i) {
    GameObject* g = GameObject::Create("s" + std::to_string(i));
    const float s = size(rng);
    g->transform()->SetPosition({x(rng), y(rng), 0});
    g->transform()->SetLocalScale({s, s, 1});
    if (i % 5 == 0) g->transform()->SetRotation(turn(rng));
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Find("bench/s" + std::to_string(i % 16));
    r->sortingLayerName = i % 3 == 0 ? "Objects" : "Default";
    if (i % 7 == 0) r->color = {1, 0.8f, 0.8f, 0.7f};
    if (i % 50 == 0) r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  }
  GameObject* m = GameObject::Create("mask");
  m->AddComponent<SpriteMask>()->size = {6, 4};
  for (int i = 0; i < 8; ++i) {
    GameObject* g = GameObject::Create("label" + std::to_string(i));
    g->transform()->SetPosition({x(rng), y(rng), 0});
    auto* t = g->AddComponent<TextMesh>();
    t->text = "+" + std::to_string(5 * (i + 1));
    t->fontSize = 0.5f;
    t->outlineWidth = 0.04f;
    t->sortingLayerName = "Effects";
  }
}

// A screen-wide half-black layer in front of everything.
void AddDimmer() {
  Image white(1, 1);
  white.rgba = {255, 255, 255, 255};
  SpriteData d;
  d.name = "bench/white";
  d.rect = {0, 0, 1, 1};
  d.pixelsPerUnit = 1.0f / 20;  // 20 units: wider than the view
  d.textureData = MakeTexture("bench/white", std::move(white));
  d.texture = "bench/white";
  Sprites::Add(d);
  auto* r = GameObject::Create("dimmer")->AddComponent<SpriteRenderer>();
  r->sprite = Sprites::Find("bench/white");
  r->color = {0, 0, 0, 0.5f};
  r->sortingLayerName = "Effects";
  r->sortingOrder = 100;
}

void BM_LevelFrameSoftware(benchmark::State& state) {
  BuildLevel();
  if (state.range(1)) AddDimmer();
  std::string error;
  auto backend = SoftwareBackend::Create(1280, 720, error, int(state.range(0)));
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  Renderer::RenderFrame(*SceneManager::ActiveScene(), nullptr, *backend);  // text made once
  for (auto _ : state) {
    Renderer::RenderFrame(*SceneManager::ActiveScene(), nullptr, *backend);
    backend->Present();  // the drawing itself happens here
  }
  Engine::Get().Reset();
  Sprites::Clear();
}
// Arguments: drawing threads (0: one per processor, at most 8), dimmed.
BENCHMARK(BM_LevelFrameSoftware)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LevelFrameEngineOnly(benchmark::State& state) {
  BuildLevel();
  NullBackend backend(1280, 720);
  Renderer::RenderFrame(*SceneManager::ActiveScene(), nullptr, backend);
  for (auto _ : state) Renderer::RenderFrame(*SceneManager::ActiveScene(), nullptr, backend);
  state.counters["batches"] = backend.drawCalls;
  Engine::Get().Reset();
  Sprites::Clear();
}
BENCHMARK(BM_LevelFrameEngineOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
