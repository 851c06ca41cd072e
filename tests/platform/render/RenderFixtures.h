#pragma once
// Small scenes for the render tests: solid-colour sprites, a camera, a back end that records
// what it was asked to draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace rhtest {

// A sprite of one colour, w × h pixels, registered under `name`.
inline rh::Sprite SolidSprite(const std::string& name, int w, int h, const uint8_t rgba[4], float ppu = 128,
                              rh::Vec2 pivot = {0.5f, 0.5f}, rh::SpriteBorder border = {}) {
  rh::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < 4; ++k) img.pixel(x, y)[k] = rgba[k];
  rh::SpriteData d;
  d.name = name;
  d.rect = {0, 0, float(w), float(h)};
  d.pivot = pivot;
  d.pixelsPerUnit = ppu;
  d.border = border;
  d.textureData = rh::MakeTexture(name, std::move(img));
  d.texture = d.textureData->key();
  rh::Sprites::Add(d);
  return rh::Sprites::Find(name);
}

// Remembers every batch: its texture and how many triangles.
class RecordingBackend final : public rh::RenderBackend {
 public:
  struct Batch {
    const rh::TextureData* texture;
    std::vector<rh::Vertex> vertices;
    std::vector<int> indices;
  };
  int width() const override { return 1280; }
  int height() const override { return 720; }
  void Clear(const rh::Color& c) override { cleared = c; }
  void DrawTriangles(const rh::TextureData* t, const rh::Vertex* v, int n, const int* idx, int ni) override {
    batches.push_back({t, std::vector<rh::Vertex>(v, v + n), std::vector<int>(idx, idx + ni)});
  }
  bool ReadPixels(rh::Image&) override { return false; }
  std::vector<std::string> TextureOrder() const {
    std::vector<std::string> keys;
    for (auto& b : batches) keys.push_back(b.texture ? b.texture->key() : "(flat)");
    return keys;
  }
  std::vector<Batch> batches;
  rh::Color cleared;
};

// A main camera at (x, y) looking at the world.
inline rh::Camera* MakeMainCamera(rh::Vec2 at = {0, 0}, float size = 4.21875f) {
  rh::GameObject* g = rh::GameObject::Create("Main Camera");
  g->SetTag("MainCamera");
  g->transform()->SetPosition({at.x, at.y, -10});
  auto* cam = g->AddComponent<rh::Camera>();
  cam->orthographicSize = size;
  return cam;
}

// A fresh engine with one empty scene open.
inline void OpenEmptyScene() {
  rh::Engine::Get().Reset();
  rh::SceneManager::UnregisterAll();
  rh::SceneManager::RegisterScene("T", [](rh::Scene&) {});
  rh::SceneManager::LoadScene("T");
  rh::Engine::Get().Tick(0);
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenEmptyScene();
    rh::Device::Info().screenWidth = 1280;
    rh::Device::Info().screenHeight = 720;
    rh::Sprites::Clear();
    rh::SortingLayers::Set({"Background", "Default", "Objects", "Player", "Foreground", "Effects"});
  }
  void TearDown() override {
    rh::Engine::Get().Reset();
    rh::Sprites::Clear();
    rh::SortingLayers::ResetToDefault();
  }
  rh::Scene& scene() { return *rh::SceneManager::ActiveScene(); }
  rh::Camera* MakeCamera(rh::Vec2 at = {0, 0}, float size = 4.21875f) { return MakeMainCamera(at, size); }
};

}  // namespace rhtest
