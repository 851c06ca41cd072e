/*
 * Collects the graphics under a screen point by walking every root canvas. RaycastAll maps the
 * point onto each canvas's plane, Visit descends from parent to children while carrying the group
 * state and numbering the graphics, and a final sort puts the top-most hit first. RaycastTop runs
 * the same search and keeps only the front result.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentLookup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace rh {

namespace {

struct Walk {
  Vec2 world;  // the screen point on the canvas's plane
  Canvas* canvas;
  std::vector<RaycastResult>* out;
  int depth = 0;
};

// Objects with no mask, a disabled mask or no rectangle do not restrict the point.
bool InsideMask(const GameObject* g, Vec2 world) {
  const RectMask2D* mask = FindExactly<RectMask2D>(g);
  if (!mask || !mask->enabled()) return true;
  const RectTransform* rt = RectOf(g);
  if (!rt) return true;
  return rt->rect().Contains(rt->transform()->worldMatrix().Inverse().Apply(world));
}

void Visit(const GameObject* g, GroupState inherited, Walk& w) {
  if (!g->activeInHierarchy() || g->isDestroyed()) return;
  // A mask hides its whole branch outside its rectangle, so nothing there can be hit.
  if (!InsideMask(g, w.world)) return;
  const GroupState state = ApplyGroups(g, inherited);
  for (const auto& c : g->components()) {
    if (IsLayoutOnly(g, c.get())) continue;
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (!graphic || !graphic->enabled() || !graphic->IsAlive()) continue;
    // Graphics that cannot be hit still take a number, so depth follows the hierarchy order
    // whatever their raycast settings.
    const int depth = w.depth++;
    if (!graphic->raycastTarget || !state.blocksRaycasts) continue;
    const Vec2 local = g->transform()->worldMatrix().Inverse().Apply(w.world);
    if (graphic->Raycast(local))
      w.out->push_back({const_cast<GameObject*>(g), graphic, w.canvas, w.canvas->sortingOrder, depth});
  }
  // Children come after their parent's graphics and so get higher depths, which puts them in
  // front.
  for (const auto& child : g->children()) Visit(child.get(), state, w);
}

}  // namespace

void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
  out.clear();
  static std::vector<Canvas*> canvases;
  Canvas::SortedRoots(canvases);
  for (size_t i = 0; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    Walk w{canvas->worldToPixels().Inverse().Apply(screen), canvas, &out};
    // Later canvases of equal order draw over earlier ones.
    const size_t first = out.size();
    // Starts from the groups above the canvas object, so a CanvasGroup on an ancestor counts too.
    Visit(canvas->gameObject(), GroupStateOf(canvas->gameObject()->parentObject()), w);
    // The canvas index goes above the low 20 bits: graphic 5 of canvas 2 gets 2 * 1048576 + 5 =
    // 2097157, ahead of any graphic of canvas 1 as long as a canvas has fewer than 1048576.
    for (size_t k = first; k < out.size(); ++k) out[k].depth += int(i) << 20;
  }
  std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
}

GameObject* RaycastTop(Vec2 screen) {
  static std::vector<RaycastResult> hits;
  RaycastAll(screen, hits);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace rh
