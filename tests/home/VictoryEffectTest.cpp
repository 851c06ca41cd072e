// The home screen's confetti is a particle effect under a canvas: it must draw with that
// canvas, over the room's canvas below it, and not behind every canvas in the world pass.
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiFixtures.h"

namespace {

class VictoryEffectTest : public uitest::UiTest {
 protected:
  // Index of the first vertex with this colour in draw order, or -1.
  static int FirstOf(const std::vector<rh::Vertex>& all, uint8_t r, uint8_t g, uint8_t b) {
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].r == r && all[i].g == g && all[i].b == b) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(VictoryEffectTest, ParticlesOnACanvasDrawOverTheCanvasesBelowIt) {
  rh::Camera* camera = MakeCamera();
  auto canvasOf = [camera](rh::Canvas* c) {
    c->renderMode = rh::RenderMode::ScreenSpaceCamera;
    c->worldCamera = rh::Ref<rh::Camera>(camera);
  };
  rh::Canvas* room = MakeCanvas("Room", 0);
  canvasOf(room);
  rh::RectTransform* wall = MakeRect("wall", room->gameObject(), {0, 0}, {1920, 1080});
  wall->gameObject()->AddComponent<rh::UIImage>()->color = rh::Color{1, 0, 0, 1};
  rh::Canvas* ui = MakeCanvas("HomeUI", 1);
  canvasOf(ui);
  rh::GameObject* effect = rh::GameObject::Create("effect-win", ui->transform());
  auto* confetti = effect->AddComponent<rh::ParticleSystem>();
  confetti->startColor = confetti->endColor = rh::Color{0, 1, 0, 1};
  confetti->playOnAwake = false;
  confetti->burstCount = 5;
  confetti->Play();
  rh::Engine::Get().Tick(1.0f / 60);

  uitest::RecordingBackend backend(1920, 1080);
  rh::Renderer::RenderFrame(scene(), &rh::SceneManager::PersistentScene(), backend);
  const std::vector<rh::Vertex> all = backend.AllVertices();
  const int wallAt = FirstOf(all, 255, 0, 0), confettiAt = FirstOf(all, 0, 255, 0);
  ASSERT_GE(wallAt, 0);
  ASSERT_GE(confettiAt, 0) << "the particles are drawn";
  EXPECT_GT(confettiAt, wallAt) << "over the room, with their own canvas";
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const rh::Vertex& v) { return v.g == 255 && v.r == 0; }), 5 * 4)
      << "once each, not again in the world pass";
}

}  // namespace
