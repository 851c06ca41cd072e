/*
 * Renders small scenes through the frame renderer into backends that record texture names or count
 * draw calls, and checks order, culling, batching and the canvas hook. A test places its sprites,
 * calls RenderFrame with the scene and optionally the persistent scene, then reads the backend.
 * The last test draws nothing: it feeds JSON fields to a sprite renderer and looks at the
 * collected errors.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderFixtures.h"
#include "platform/render/NullBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

using namespace rh;

namespace {

constexpr uint8_t kWhite[4] = {255, 255, 255, 255};

class FrameRendererTest : public rhtest::SceneTest {
 protected:
  // The sprite gets the object's own name, which is what lets a test read the backend's texture
  // order as a list of objects. It also gives each placed object a texture of its own, so two of
  // them don't share a batch.
  SpriteRenderer* Place(const std::string& name, const char* layer, int order, Vec2 at = {0, 0},
                        Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = rhtest::SolidSprite(name, 8, 8, kWhite);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
};

TEST_F(FrameRendererTest, SortsByLayerThenOrderThenHierarchy) {
  MakeCamera();
  // Created in an order that differs from the expected drawing order.
  Place("fx", "Effects", -5);
  Place("player", "Player", 0);
  GameObject* parent = GameObject::Create("group");
  Place("obj-b", "Objects", 1, {}, parent->transform());
  Place("obj-a", "Objects", 1, {}, parent->transform());  // same layer and order: after obj-b
  Place("obj-first", "Objects", -1);
  // Order 100 still draws first, because the layer is compared before the order; for the same
  // reason "fx" with order -5 comes last.
  Place("back", "Background", 100);
  Place("unknown-layer", "NoSuchLayer", 0);  // treated as Default
  rhtest::RecordingBackend backend;
  Renderer::RenderFrame(scene(), nullptr, backend);
  EXPECT_EQ(backend.TextureOrder(), (std::vector<std::string>{"back", "unknown-layer", "obj-first", "obj-b", "obj-a",
                                                              "player", "fx"}));
}

TEST_F(FrameRendererTest, SkipsHiddenDisabledAndOffScreenRenderersAndBatchesOneTexture) {
  MakeCamera();
  // The five objects must use this one sprite; a separate texture for each would split the batch.
  // Five quads of two triangles give the 10 expected below.
  const Sprite shared = rhtest::SolidSprite("shared", 8, 8, kWhite);
  for (int i = 0; i < 5; ++i) {
    GameObject* g = GameObject::Create("s" + std::to_string(i));
    g->transform()->SetPosition({float(i), 0, 0});
    g->AddComponent<SpriteRenderer>()->sprite = shared;
  }
  SpriteRenderer* far = Place("far", "Default", 0, {100, 0});
  SpriteRenderer* hidden = Place("hidden", "Default", 0);
  hidden->gameObject()->SetActive(false);
  SpriteRenderer* off = Place("off", "Default", 0);
  // Here only the component is off and its object stays active, unlike "hidden", whose whole
  // object is inactive. If either were drawn, its own texture would raise both counts.
  off->SetEnabled(false);
  NullBackend backend;
  Renderer::RenderFrame(scene(), nullptr, backend);
  EXPECT_EQ(backend.drawCalls, 1);  // five sprites of one texture in one batch
  EXPECT_EQ(backend.triangles, 10);
  far->transform()->SetPosition({7, 0, 0});  // now at the right edge
  Renderer::RenderFrame(scene(), nullptr, backend);
  // The five shared sprites remain one batch, and "far" adds a second with its own texture.
  EXPECT_EQ(backend.drawCalls, 2);
}

TEST_F(FrameRendererTest, PersistentObjectsAreDrawnAndTheCanvasHookComesAfterTheWorld) {
  MakeCamera();
  Place("world", "Foreground", 0);
  SpriteRenderer* kept = Place("kept", "Background", 0);
  // The object is now found through the persistent scene, which is why that scene is passed to
  // RenderFrame as well. Both scenes are sorted together: "kept" was created after "world" but its
  // layer puts it first.
  DontDestroyOnLoad(kept->gameObject());
  std::vector<std::string> order;
  Renderer::SetCanvasHook([&](FrameContext& ctx) {
    order.push_back("canvas");
    EXPECT_EQ(ctx.width, 1280);
    EXPECT_NE(ctx.camera, nullptr);
  });
  rhtest::RecordingBackend backend;
  Renderer::RenderFrame(scene(), &SceneManager::PersistentScene(), backend);
  // The hook holds a reference to the local list, so it has to be cleared before the test returns.
  Renderer::SetCanvasHook(nullptr);
  EXPECT_EQ(backend.TextureOrder(), (std::vector<std::string>{"kept", "world"}));
  EXPECT_EQ(order, (std::vector<std::string>{"canvas"}));
}

TEST_F(FrameRendererTest, SortingLayerNamesInContentAreChecked) {
  const ComponentTypeInfo* info = ComponentRegistry::Find("SpriteRenderer");
  ASSERT_NE(info, nullptr);
  GameObject* g = GameObject::Create("g");
  auto* r = g->AddComponent<SpriteRenderer>();
  LoadContext ctx;
  ApplyFields(r, Json{{"sortingLayerName", "Player"}, {"sortingOrder", 3}}, ctx);
  EXPECT_TRUE(ctx.errors.empty());
  EXPECT_EQ(r->sortingLayerIndex(), SortingLayers::IndexOf("Player"));
  // A rejected name must leave the field as it was: the error is recorded and "Player" from the
  // first call stays. The same ctx is used again, so a size of 1 also relies on the first call
  // adding no error.
  ApplyFields(r, Json{{"sortingLayerName", "Playr"}}, ctx);
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_NE(ctx.errors[0].find("unknown sorting layer 'Playr'"), std::string::npos);
  EXPECT_EQ(r->sortingLayerName, "Player");
}

}  // namespace
