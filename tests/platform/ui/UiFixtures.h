#pragma once
// Small UI scenes for the UI tests: a canvas (overlay or in front of a camera), elements with
// given anchors, a recorder of pointer events, and frames with fingers down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Input.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFixtures.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiSystem.h"

namespace uitest {

// Writes down every pointer event it gets as "kind:object".
class PointerLog final : public rh::Component,
                         public rh::PointerEnterHandler,
                         public rh::PointerExitHandler,
                         public rh::PointerDownHandler,
                         public rh::PointerUpHandler,
                         public rh::PointerClickHandler {
 public:
  RH_COMPONENT_TYPE(PointerLog)
  std::vector<std::string>* log = nullptr;
  void OnPointerEnter(const rh::PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(const rh::PointerEventData& e) override { Note("exit", e); }
  void OnPointerDown(const rh::PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const rh::PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const rh::PointerEventData& e) override { Note("click", e); }

 private:
  void Note(const char* kind, const rh::PointerEventData& e) {
    if (log) log->push_back(std::string(kind) + ":" + gameObject()->name() + (e.pointerId ? "#" + std::to_string(e.pointerId) : ""));
  }
};

// Remembers every batch the UI drew.
class RecordingBackend final : public rh::RenderBackend {
 public:
  struct Batch {
    const rh::TextureData* texture;
    std::vector<rh::Vertex> vertices;
    std::vector<int> indices;
  };
  RecordingBackend(int w = 1920, int h = 1080) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  void Clear(const rh::Color&) override {}
  void DrawTriangles(const rh::TextureData* t, const rh::Vertex* v, int n, const int* idx, int ni) override {
    batches.push_back({t, std::vector<rh::Vertex>(v, v + n), std::vector<int>(idx, idx + ni)});
  }
  bool ReadPixels(rh::Image&) override { return false; }
  std::vector<rh::Vertex> AllVertices() const {
    std::vector<rh::Vertex> all;
    for (auto& b : batches) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
    return all;
  }
  std::vector<Batch> batches;

 private:
  int w_, h_;
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rhtest::OpenEmptyScene();
    SetScreen(1920, 1080);
    rh::Sprites::Clear();
    rh::Input::ReleaseAll();
    rh::InstallTweenSystem();
    rh::InstallUISystem();
    rh::Tweens::KillAll();
  }
  void TearDown() override {
    rh::Input::ReleaseAll();
    rh::Tweens::KillAll();
    rh::Engine::Get().Reset();
    rh::Sprites::Clear();
  }
  static void SetScreen(int w, int h) {
    rh::Device::Info().screenWidth = w;
    rh::Device::Info().screenHeight = h;
  }
  rh::Scene& scene() { return *rh::SceneManager::ActiveScene(); }

  rh::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    rh::GameObject* g = rh::GameObject::Create(name);
    auto* c = g->AddComponent<rh::Canvas>();
    c->sortingOrder = sortingOrder;
    rh::UpdateCanvases();
    return c;
  }
  rh::Camera* MakeCamera(rh::Vec2 at = {0, 0}, float size = 4.21875f) { return rhtest::MakeMainCamera(at, size); }
  // An element of `size` whose pivot sits at `at` from the centre of its parent.
  rh::RectTransform* MakeRect(const std::string& name, rh::GameObject* parent, rh::Vec2 at, rh::Vec2 size) {
    rh::GameObject* g = rh::GameObject::Create(name, parent->transform());
    auto* rt = g->AddComponent<rh::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
  }
  rh::UIImage* MakeImage(const std::string& name, rh::GameObject* parent, rh::Vec2 at, rh::Vec2 size) {
    rh::RectTransform* rt = MakeRect(name, parent, at, size);
    return rt->gameObject()->AddComponent<rh::UIImage>();
  }
  // One frame (1/60 s) with these fingers down.
  static void Frame(std::vector<rh::Touch> touches = {}, float dt = 1.0f / 60) {
    rh::Input::SetTouches(std::move(touches));
    rh::Engine::Get().Tick(dt);
  }
  // A screen point in canvas units from the centre of a 1920×1080 screen (y up).
  static rh::Vec2 At(float x, float y) { return {960 + x, 540 - y}; }
};

// A sprite of one colour, w × h pixels, registered under `name`.
inline rh::Sprite SolidSprite(const std::string& name, int w, int h, rh::Color c, float ppu = 128,
                              rh::SpriteBorder border = {}) {
  const uint8_t rgba[4] = {uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), uint8_t(c.a * 255)};
  return rhtest::SolidSprite(name, w, h, rgba, ppu, {0.5f, 0.5f}, border);
}

}  // namespace uitest
