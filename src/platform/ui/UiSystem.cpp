/*
 * Each frame the root canvases are walked twice: Layout syncs rects and runs layout groups from
 * the top down, then Draw emits renderers and graphics in hierarchy order, passing group state and
 * clipping to the children. Both work from one static list of roots that UpdateCanvases refills.
 * LateUpdate lays out for the device's screen before the pointer events are processed, so they
 * meet this frame's layout, and DrawCanvases lays out again for the size of its own frame.
 */
#include "platform/ui/UiSystem.h"

#include <vector>

#include "platform/device/Device.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentLookup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace rh {

namespace {

std::vector<Canvas*>& Roots() {
  static std::vector<Canvas*> roots;
  return roots;
}

// A parent's rect and layout groups are finished before its children are visited, so a child syncs
// after its parent has arranged it. The root skips Sync because UpdatePlacement has just placed
// it. An inactive or destroyed object ends the walk for its whole subtree.
void Layout(GameObject* g, bool isRoot) {
  if (!g->activeInHierarchy() || g->isDestroyed()) return;
  if (!isRoot)
    if (RectTransform* rt = RectOf(g)) rt->Sync();
  for (const auto& c : g->components()) {
    if (IsLayoutOnly(g, c.get())) continue;
    if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && group->isActiveAndEnabled()) group->SetLayout();
    if (auto* renderer = dynamic_cast<Renderer*>(c.get())) renderer->onCanvas = true;
  }
  // An index with the size read again at each step stays valid if the child list grows during
  // layout, where an iterator would not.
  for (size_t i = 0; i < g->children().size(); ++i) Layout(g->children()[i].get(), false);
}

void Draw(const GameObject* g, GroupState inherited, const Canvas& canvas, UiDraw& ui, DrawList& list) {
  if (!g->activeInHierarchy() || g->isDestroyed()) return;
  const GroupState state = ApplyGroups(g, inherited);
  bool masked = false;
  if (const auto* mask = FindExactly<RectMask2D>(g); mask && mask->enabled())
    if (const RectTransform* rt = RectOf(g)) {
      Vec3 corners[4];
      rt->GetWorldCorners(corners);
      Vec2 pixels[4];
      for (int i = 0; i < 4; ++i) pixels[i] = canvas.worldToPixels().Apply(corners[i].xy());
      ui.PushClip(pixels);
      masked = true;
    }
  const Mat2D toPixels = canvas.worldToPixels() * g->transform()->worldMatrix();
  for (const auto& c : g->components()) {
    if (IsLayoutOnly(g, c.get())) continue;
    // A world renderer on a canvas (particles): world units, through the canvas's own mapping.
    if (auto* renderer = dynamic_cast<Renderer*>(c.get()); renderer && renderer->enabled() && renderer->IsAlive()) {
      renderer->PrepareFrame();
      list.SetMatrix(canvas.worldToPixels());
      renderer->Draw(list);
      // The list is shared, so the canvas mapping is taken off again before anything else is
      // added.
      list.SetMatrix(Mat2D{});
      continue;
    }
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (!graphic || !graphic->enabled() || !graphic->IsAlive()) continue;
    graphic->Prepare(ui.pixelsPerUnit());
    // One UiDraw serves the whole walk, so matrix and alpha are set anew for each graphic rather
    // than left from the previous one.
    ui.matrix = toPixels;
    ui.alpha = state.alpha;
    graphic->Draw(ui);
  }
  for (const auto& child : g->children()) Draw(child.get(), state, canvas, ui, list);
  // The clip covers the object's own graphics and its whole subtree, so it comes off last, and
  // only if one was pushed.
  if (masked) ui.PopClip();
}

class UiEngineSystem final : public EngineSystem {
 public:
  void LateUpdate(float) override {
    UpdateCanvases();
    EventSystem::current().Process();
  }
  void EngineReset() override {
    EventSystem::current().Reset();
    Canvas::ForgetAll();
  }
};

}  // namespace

void UpdateCanvases(int width, int height) {
  auto& roots = Roots();
  Canvas::SortedRoots(roots);
  for (Canvas* c : roots) {
    c->UpdatePlacement(width, height);
    Layout(c->gameObject(), true);
  }
}

void UpdateCanvases() { UpdateCanvases(Device::Info().screenWidth, Device::Info().screenHeight); }

void DrawCanvases(FrameContext& frame) {
  UpdateCanvases(frame.width, frame.height);
  static UiDraw ui;
  for (Canvas* c : Roots()) {
    ui.Begin(frame.draw, frame.width, frame.height, c->scaleFactor(), c->referencePixelsPerUnit);
    // The walk starts from the parent's group state because Draw applies the canvas object's own
    // groups itself.
    Draw(c->gameObject(), GroupStateOf(c->gameObject()->parentObject()), *c, ui, frame.draw);
  }
  frame.draw.SetMatrix(Mat2D{});
}

void InstallUISystem() {
  static UiEngineSystem system;
  Engine::Get().AddSystem(&system);
  Renderer::SetCanvasHook(DrawCanvases);
}

}  // namespace rh
