// One frame of a HUD-like canvas of about 80 elements: layout (anchors, a row and a scrolled
// list laid out by groups) and drawing through the back end, plus the pointer pass with
// three fingers down (raycasts, enter/exit). The canvas stands in front of a moving camera,
// as the level HUD does, so every element's transform changes every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/NullBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace rh;

// Makes a picture, registers it under the name and returns the sprite as looked up from the
// registry, the way other code would get it.
Sprite MakeSprite(const std::string& name, int w, int h) {
  Image img(w, h);
  // The bytes wrap at 256: 0, 37, 74, 111, and at index 7 the value 259 becomes 3. Alpha varies
  // along with the colours, so the picture mixes more and less transparent pixels.
  for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = uint8_t(i * 37);
  SpriteData d;
  d.name = name;
  d.rect = {0, 0, float(w), float(h)};
  // An edge of 8 pixels on each side leaves a 48×48 centre in the 64×64 panel for the sliced
  // images to stretch.
  d.border = {8, 8, 8, 8};
  d.textureData = MakeTexture(name, std::move(img));
  // The key is read from the texture, so textureData has to be set first.
  d.texture = d.textureData->key();
  Sprites::Add(d);
  return Sprites::Find(name);
}

// Both anchors are the same point, so the size delta is simply the element's size and the position
// is an offset from that point of the parent. Elements that stretch with their parent change the
// anchors afterwards.
RectTransform* Rect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 at, Vec2 size) {
  GameObject* g = GameObject::Create(name, parent->transform());
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return rt;
}

UIImage* Picture(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 at, Vec2 size, const Sprite& s) {
  UIImage* img = Rect(name, parent, anchor, at, size)->gameObject()->AddComponent<UIImage>();
  img->sprite = s;
  return img;
}

// The box is 300 by 60 whatever the text; callers choose only where it goes.
Text* Label(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 at, const std::string& text) {
  Text* t = Rect(name, parent, anchor, at, {300, 60})->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = 36;
  t->outlineWidth = 2;
  return t;
}

// Builds the HUD; returns the camera it follows.
Camera* BuildHud(int& elements) {
  Engine::Get().Reset();
  SceneManager::UnregisterAll();
  SceneManager::RegisterScene("Bench", [](Scene&) {});
  SceneManager::LoadScene("Bench");
  Engine::Get().Tick(0);
  // Matches the 1280×720 back ends, and the finger positions in BM_PointersOverHud are given for
  // this size as well.
  Device::Info().screenWidth = 1280;
  Device::Info().screenHeight = 720;
  InstallUISystem();
  const Sprite panel = MakeSprite("hud/panel", 64, 64), icon = MakeSprite("hud/icon", 96, 96);

  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  GameObject* c = canvas->gameObject();
  // Corner anchors with y growing upwards: the top is 1, so elements hung from the top have
  // negative y offsets.
  const Vec2 tl{0, 1}, tr{1, 1}, bl{0, 0}, br{1, 0};

  // Top bar: avatar, hearts, target counter and progress, health, boss bar, buttons.
  UIImage* bar = Picture("top-bar", c, {0.5f, 1}, {0, -60}, {1800, 110}, panel);
  bar->type = ImageType::Sliced;
  Picture("avatar", c, tl, {90, -70}, {120, 120}, icon);
  Label("text-heart", c, tl, {260, -70}, "5");
  Picture("star-target", c, {0.5f, 1}, {-200, -60}, {80, 80}, icon);
  Label("text-point", c, {0.5f, 1}, {0, -60}, "3/12");
  auto* slider = Rect("slider-point", c, {0.5f, 1}, {0, -110}, {400, 24})->gameObject()->AddComponent<Slider>();
  RectTransform* fill = Rect("fill", slider->gameObject(), {0, 0}, {0, 0}, {0, 0});
  // Anchors at opposite corners with a zero size delta make the fill cover its whole parent, until
  // the slider takes charge of it as its fillRect.
  fill->SetAnchors({0, 0}, {1, 1});
  fill->gameObject()->AddComponent<UIImage>()->sprite = panel;
  slider->fillRect = fill;
  slider->interactable = false;
  // A quarter, in agreement with the 3/12 shown by the label above.
  slider->SetValue(0.25f);
  UIImage* health = Picture("health", c, tr, {-300, -70}, {300, 40}, panel);
  health->type = ImageType::Filled;
  health->fillMethod = FillMethod::Horizontal;
  health->fillAmount = 0.6f;
  UIImage* timer = Picture("timer", c, tr, {-100, -200}, {100, 100}, icon);
  // Keeps the default fill method, where the health bar sets a horizontal one.
  timer->type = ImageType::Filled;
  timer->fillAmount = 0.35f;
  // Offsets from the right edge: the three buttons land at -120, -220 and -320, leaving 10 between
  // their 90-wide pictures.
  float x = -120;
  for (const char* name : {"button-pause", "button-restart", "button-skip-level"}) {
    Picture(name, c, tr, {x, -70}, {90, 90}, icon)->gameObject()->AddComponent<Button>();
    x -= 100;
  }
  // Treasure keys in a row.
  RectTransform* keys = Rect("keys", c, tl, {300, -180}, {400, 80});
  keys->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
  // The positions of zero are placeholders, as the group lays the keys out. Five of 70 with four
  // gaps of 10 need 390 of the 400 available.
  for (int i = 0; i < 5; ++i) Picture("key", keys->gameObject(), tl, {0, 0}, {70, 70}, icon);
  // Arrow controls.
  for (auto [name, anchor, x] : {std::tuple{"button-left", bl, 150.0f}, std::tuple{"button-right", bl, 400.0f},
                                 std::tuple{"button-jump", br, -200.0f}}) {
    UIImage* b = Picture(name, c, anchor, {x, 150}, {220, 220}, icon);
    b->gameObject()->AddComponent<EventTrigger>();
  }
  // A scrolled list of 30 rows with a picture and a label each.
  UIImage* view = Picture("viewport", c, {0.5f, 0.5f}, {0, -50}, {600, 500}, panel);
  // The 30 rows are 30 × 90 + 29 × 8 = 2932 high in a viewport of 500, so most of them lie outside
  // the mask and test how clipped content is handled.
  view->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = Rect("content", view->gameObject(), {0, 1}, {0, 0}, {600, 0});
  // Now the content spans the viewport's width along its top edge. The size delta is then added to
  // the parent's width, so the 600 given above would make it 1200 wide; that is why it is set back
  // to zero below.
  content->SetAnchors({0, 1}, {1, 1});
  // With the pivot on the top edge, the content grows downwards when the layout group sets its
  // height.
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  content->SetAnchoredPosition({0, 0});
  auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  list->spacing = 8;
  list->resizeToContent = true;
  for (int i = 0; i < 30; ++i) {
    UIImage* row = Picture("row", content->gameObject(), tl, {0, 0}, {580, 90}, panel);
    row->type = ImageType::Sliced;
    Picture("icon", row->gameObject(), {0, 0.5f}, {50, 0}, {70, 70}, icon);
    // Only rows 0 to 5 get a label. They are the ones that reach into the viewport before any
    // scrolling: row 5 starts at 490, row 6 at 588, past the 500 limit.
    if (i < 6) Label("label", row->gameObject(), {0.5f, 0.5f}, {60, 0}, "Day " + std::to_string(i + 1));
  }
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  // Leaves out the canvas itself. The code above creates 89 elements: 21 for the bar, keys and
  // controls, the viewport and its content, and 66 in the rows.
  elements = int(c->GetComponentsInChildren<RectTransform>().size()) - 1;
  // Lays everything out once, so that the rectangles are valid for a caller such as
  // BM_PointersOverHud that does no layout of its own.
  UpdateCanvases();
  return cam;
}

// Shared by both back ends. The HUD is built once outside the timed loop; each pass then moves the
// camera, updates the canvases and renders. Layout comes before rendering, so the frame shows the
// camera's new position.
void RunFrames(benchmark::State& bench, RenderBackend& backend) {
  int elements = 0;
  Camera* cam = BuildHud(elements);
  float x = 0;
  for (auto _ : bench) {
    x += 0.05f;
    cam->transform()->SetPosition({x, 0, -10});
    UpdateCanvases();
    Renderer::RenderFrame(*SceneManager::ActiveScene(), nullptr, backend);
  }
  bench.counters["elements"] = elements;
  Engine::Get().Reset();
}

void BM_HudLayoutAndDrawNull(benchmark::State& bench) {
  NullBackend backend(1280, 720);
  RunFrames(bench, backend);
}
BENCHMARK(BM_HudLayoutAndDrawNull)->Unit(benchmark::kMicrosecond);

void BM_HudLayoutAndDrawSoftware(benchmark::State& bench) {
  std::string error;
  auto backend = SoftwareBackend::Create(1280, 720, error);
  // Checked before the HUD is built, so a failure leaves no scene behind.
  if (!backend) {
    bench.SkipWithError(error.c_str());
    return;
  }
  RunFrames(bench, *backend);
}
BENCHMARK(BM_HudLayoutAndDrawSoftware)->Unit(benchmark::kMicrosecond);

void BM_PointersOverHud(benchmark::State& bench) {
  int elements = 0;
  BuildHud(elements);
  // Both sets use the ids 0, 1 and 2 at slightly different places, so to the event system the same
  // three fingers slide back and forth.
  const std::vector<Touch> fingers[2] = {{{0, {100, 570}}, {1, {267, 570}}, {2, {1147, 570}}},
                                         {{0, {110, 575}}, {1, {250, 560}}, {2, {1150, 580}}}};
  int i = 0;
  // i++ & 1 gives 0, 1, 0, 1, so every pass after the first sees all three fingers moved.
  for (auto _ : bench) EventSystem::current().ProcessTouches(fingers[i++ & 1]);
  // Lifts all fingers while the elements under them still exist; the reset comes after.
  EventSystem::current().ProcessTouches({});
  Engine::Get().Reset();
}
BENCHMARK(BM_PointersOverHud)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
