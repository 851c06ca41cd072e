#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixtures.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/scene/GameObject.h"

using namespace rh;

namespace {

// A slab of ground: flat bottom, sloping top, 13.5 square units.
const std::vector<Vec2> kSlab = {{-3, -2}, {3, -2}, {3, 0.5f}, {-3, 0}};

bool InSlab(float x, float y) { return x > -3 && x < 3 && y > -2 && y < x / 12 + 0.25f; }

class PolygonRendererTest : public rhtest::SceneTest {
 protected:
  // A 10 × 10 fill picture, one unit wide, whose every texel has its own colour.
  PolygonRenderer* Slab() {
    Image img(10, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        uint8_t* p = img.pixel(x, y);
        p[0] = uint8_t(20 * x);
        p[1] = uint8_t(20 * y);
        p[2] = 200;
        p[3] = 255;
      }
    SpriteData d;
    d.name = "ground/fill";
    d.rect = {0, 0, 10, 10};
    d.pixelsPerUnit = 10;
    d.textureData = MakeTexture(d.name, std::move(img));
    Sprites::Add(d);
    auto* r = GameObject::Create("ground")->AddComponent<PolygonRenderer>();
    r->fill = Sprites::Find("ground/fill");
    r->SetPoints(kSlab);
    return r;
  }
};

TEST_F(PolygonRendererTest, FillRepeatsItsPictureOverTheOutline) {
  Device::Info().screenWidth = 160;
  Device::Info().screenHeight = 90;
  Camera* cam = MakeCamera({0, 0}, 4.5f);  // 10 px per unit: a texel per pixel
  cam->backgroundColor = {0, 1, 0, 1};
  Slab();
  std::string error;
  auto backend = SoftwareBackend::Create(160, 90, error, 2);
  ASSERT_TRUE(backend) << error;
  // The whole slab in view, then only its right end (the pieces out of view are left out).
  for (Vec2 at : {Vec2{0, 0}, Vec2{8.5f, -1}}) {
    SCOPED_TRACE(testing::Message() << "camera at " << at.x << "," << at.y);
    cam->transform()->SetPosition({at.x, at.y, -10});
    Renderer::RenderFrame(scene(), nullptr, *backend);
    Image img;
    ASSERT_TRUE(backend->ReadPixels(img));
    int inside = 0;
    for (int py = 0; py < 90; ++py)
      for (int px = 0; px < 160; ++px) {
        const float wx = at.x + (float(px) + 0.5f - 80) / 10, wy = at.y + (45 - float(py) - 0.5f) / 10;
        const uint8_t* p = img.pixel(px, py);
        // Pixels within a tenth of a unit of the outline may go either way.
        auto near = [&](float dx, float dy) { return InSlab(wx + dx, wy + dy); };
        const bool in = near(0, 0);
        if (in && near(-0.1f, 0.1f) && near(0.1f, -0.1f) && near(-0.1f, -0.1f) && near(0.1f, 0.1f)) {
          ++inside;
          // The texel of this point in its own one-unit cell (texture rows run top down).
          const int tx = int(std::floor((wx - std::floor(wx)) * 10));
          const int ty = 9 - int(std::floor((wy - std::floor(wy)) * 10));
          ASSERT_EQ(p[0], 20 * tx) << px << "," << py;
          ASSERT_EQ(p[1], 20 * ty) << px << "," << py;
          ASSERT_EQ(p[2], 200) << px << "," << py;
        } else if (!in && !near(-0.1f, 0) && !near(0.1f, 0) && !near(0, -0.1f) && !near(0, 0.1f)) {
          ASSERT_EQ(p[1], 255) << "background at " << px << "," << py;
          ASSERT_EQ(p[2], 0) << "background at " << px << "," << py;
        }
      }
    EXPECT_GT(inside, at.x == 0 ? 1100 : 250);  // most of the slab's 1350 pixels, or of its last half unit
  }
}

TEST_F(PolygonRendererTest, WholeCellsAreOneQuadAndTheFillCoversTheOutlineOnce) {
  MakeCamera({0, 0}, 3.6f);  // 100 px per unit
  Slab();
  rhtest::RecordingBackend backend;
  Renderer::RenderFrame(scene(), nullptr, backend);
  ASSERT_EQ(backend.batches.size(), 1u);
  const auto& b = backend.batches[0];
  double area = 0;
  for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
    const Vertex &p = b.vertices[size_t(b.indices[i])], &q = b.vertices[size_t(b.indices[i + 1])],
                 &r = b.vertices[size_t(b.indices[i + 2])];
    area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
  }
  EXPECT_NEAR(area, 13.5 * 100 * 100, 1.0);
  // Twelve whole cells below the slope and six cut by it, each one piece of two triangles
  // (not the slivers the outline's own triangles cut them into).
  EXPECT_EQ(b.indices.size() / 3, 12u * 2 + 6u * 2);
}

}  // namespace
