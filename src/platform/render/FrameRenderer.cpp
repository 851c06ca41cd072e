// Renderer::RenderFrame: collect, cull, sort and draw one frame.
#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "platform/render/Camera.h"
#include "platform/render/FrameInterpolation.h"
#include "platform/render/IrisMask.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/scene/Scene.h"

namespace rh {

namespace {

struct Item {
  int layer;
  int order;
  int sequence;  // hierarchy order
  const Renderer* renderer;
};

// Reused from frame to frame so a steady scene allocates nothing.
struct FrameState {
  DrawList draw;
  std::vector<Item> items;
  std::vector<ConvexOutline> masks;
  std::vector<const IrisMask*> irises;
  Renderer::CanvasHook canvasHook;
  Bounds view;
  bool haveView = false;
  Mat2D worldToPixels;
  int sequence = 0;
};

// One state for the whole program, shared by SetCanvasHook and RenderFrame, so frames cannot be
// rendered from several threads or from within one another.
FrameState& State() {
  static FrameState state;
  return state;
}

// What a component is to the frame, found once per component class: every frame walks every
// component of the scene, and a dynamic_cast per component and frame adds up.
enum class Role : uint8_t { None, Renderer, Mask, Iris };

Role RoleOf(const Component* c) {
  // Keyed by the class's type_info object: one per class in a program (a duplicate would only
  // be looked up once more).
  static std::unordered_map<const std::type_info*, Role> roles;
  // Dereferencing gives the object's actual class rather than Component, so each derived class
  // gets its own entry.
  const std::type_info* type = &typeid(*c);
  auto it = roles.find(type);
  if (it != roles.end()) return it->second;
  const Role role = dynamic_cast<const Renderer*>(c)     ? Role::Renderer
                    : dynamic_cast<const SpriteMask*>(c) ? Role::Mask
                    : dynamic_cast<const IrisMask*>(c)   ? Role::Iris
                                                         : Role::None;
  return roles.emplace(type, role).first->second;
}

// Walks the tree depth first, a parent's components before its children, and sorts what it finds
// into items, masks and irises. An inactive or destroyed object ends the walk for its whole
// subtree.
void Collect(FrameState& st, const GameObject* g) {
  if (!g->activeInHierarchy() || g->isDestroyed()) return;
  for (const auto& c : g->components()) {
    const Role role = RoleOf(c.get());
    if (role == Role::None || !c->enabled() || !c->IsAlive()) continue;
    if (role == Role::Renderer) {
      auto* r = static_cast<Renderer*>(c.get());
      if (r->onCanvas) continue;
      // Runs before the bounds are read for culling, and so also for renderers that turn out to be
      // off screen.
      r->PrepareFrame();
      const int seq = st.sequence++;
      if (st.haveView && !r->bounds().Intersects2D(st.view)) continue;
      st.items.push_back({r->sortingLayerIndex(), r->sortingOrder, seq, r});
    } else if (role == Role::Mask) {
      const auto* m = static_cast<const SpriteMask*>(c.get());
      ConvexOutline o;
      if (!m->WorldOutline(o)) continue;
      // DrawList clips in output pixels, so the outline is converted before Finish completes it.
      for (int i = 0; i < o.n; ++i) o.p[size_t(i)] = st.worldToPixels.Apply(o.p[size_t(i)]);
      o.Finish();
      st.masks.push_back(o);
    } else {
      st.irises.push_back(static_cast<const IrisMask*>(c.get()));
    }
  }
  for (const auto& child : g->children()) Collect(st, child.get());
}

}  // namespace

// Holds a single hook: a later call replaces the earlier one, and an empty hook turns the canvas
// step off.
void Renderer::SetCanvasHook(CanvasHook hook) { State().canvasHook = std::move(hook); }

void Renderer::RenderFrame(Scene& scene, Scene* persistent, RenderBackend& backend) {
  FrameState& st = State();
  const int w = backend.width(), h = backend.height();
  backend.BeginFrame();
  Camera* cam = Camera::main();
  backend.Clear(cam ? cam->backgroundColor : Color::Black());
  st.haveView = cam != nullptr && w > 0 && h > 0;
  st.worldToPixels = st.haveView ? cam->WorldToScreenMatrix(w, h) : Mat2D{};
  // Between two logical frames the camera, too, draws from between its two poses: the view
  // of a camera at pose C' is the view at C moved by C·C'^-1.
  const bool blend = FrameInterpolation::alpha() < 1;
  if (st.haveView && blend) {
    const Mat2D toBetween = FrameInterpolation::Correction(cam->transform());
    st.worldToPixels = st.worldToPixels * toBetween.Inverse();
  }
  if (st.haveView) st.view = cam->ViewBounds(w, h);

  st.items.clear();
  st.masks.clear();
  st.irises.clear();
  st.sequence = 0;
  for (const auto& root : scene.roots()) Collect(st, root.get());
  if (persistent && persistent != &scene)
    for (const auto& root : persistent->roots()) Collect(st, root.get());

  std::sort(st.items.begin(), st.items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });

  DrawList& draw = st.draw;
  draw.Begin(backend);
  draw.SetMasks(&st.masks);
  if (st.haveView) {
    for (const Item& it : st.items) {
      draw.SetMatrix(blend ? st.worldToPixels * FrameInterpolation::Correction(it.renderer->transform()) : st.worldToPixels);
      draw.SetMaskInteraction(it.renderer->maskInteraction);
      it.renderer->Draw(draw);
    }
  }
  draw.SetMaskInteraction(SpriteMaskInteraction::None);
  draw.SetMatrix(Mat2D{});
  if (st.canvasHook) {
    FrameContext ctx{backend, draw, cam, st.worldToPixels, w, h};
    st.canvasHook(ctx);
    draw.SetMaskInteraction(SpriteMaskInteraction::None);
  }
  for (const IrisMask* iris : st.irises) iris->DrawOverlay(draw, st.worldToPixels, w, h);
  draw.End();
}

}  // namespace rh
