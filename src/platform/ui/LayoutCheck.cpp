/*
 * Lays out the canvases for a given size, flattens their object trees into one list of pixel boxes
 * in drawing order, and searches that list for faults. CheckLayout drives it: Visit walks each
 * root canvas, carrying group state and mask clip downwards while a shared Walk numbers the
 * objects and collects elements and full-screen graphics. Elements out of reach are then dropped,
 * and three passes report off-screen, overlapping and covered elements, in that order. The layout
 * update has to come first, because the boxes and the raycasts both read the canvases as last
 * placed.
 */
#include "platform/ui/LayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentLookup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace rh {

namespace {

constexpr float kSliver = 2;     // pixels of overlap that do not count (shared edges, rounding)
constexpr float kTolerance = 1;  // pixels an element may stick out of the screen

struct Element {
  const GameObject* object = nullptr;
  Rect rect;
  bool control = false;
  bool tappable = false;  // an interactable control that takes pointers
  size_t order = 0;       // drawing order over every canvas
};

// Boxes that merely touch share nothing. {0,0,10,10} and {8,4,10,10} give {8,4,2,6}; move the
// second to x = 10 and the result is empty.
std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The screen box of a local rectangle of `g`.
Rect PixelBox(const Canvas& canvas, const GameObject* g, const Rect& local) {
  const Mat2D toPixels = canvas.worldToPixels() * g->transform()->worldMatrix();
  const Vec2 corners[4] = {local.min(), {local.x + local.width, local.y}, local.max(), {local.x, local.y + local.height}};
  // All four corners are mapped because under rotation or mirroring any of them can become the
  // extreme one; the result is the upright box around them.
  Vec2 lo{kInfinity, kInfinity}, hi{-kInfinity, -kInfinity};
  for (const Vec2& c : corners) {
    const Vec2 p = toPixels.Apply(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Says yes to a disabled-looking control too: a Selectable counts whatever its interactable flag,
// since it still takes up room. IsTappable makes that distinction.
bool IsControl(const GameObject* g) {
  for (const auto& c : g->components()) {
    if (!c->enabled() || !c->IsAlive()) continue;
    if (dynamic_cast<const Selectable*>(c.get()) || IsExactly<EventTrigger>(c.get())) return true;
  }
  return false;
}

// The first live Selectable or EventTrigger in component order decides, so a non-interactable
// Selectable answers false even if an EventTrigger follows it.
bool IsTappable(const GameObject* g, const GroupState& state) {
  if (!state.interactable || !state.blocksRaycasts) return false;
  for (const auto& c : g->components()) {
    if (!c->enabled() || !c->IsAlive()) continue;
    if (const auto* s = dynamic_cast<const Selectable*>(c.get())) return s->interactable;
    if (IsExactly<EventTrigger>(c.get())) return true;
  }
  return false;
}

// An object holds itself, which callers rely on; a null `g` is held by nothing.
bool Holds(const GameObject* ancestor, const GameObject* g) {
  for (; g; g = g->parentObject())
    if (g == ancestor) return true;
  return false;
}

struct Walk {
  const Canvas* canvas = nullptr;
  Rect screen;
  std::vector<Element>* elements = nullptr;
  std::vector<size_t>* modals = nullptr;  // orders of the graphics drawn over the whole screen
  size_t order = 0;
};

// `inherited` and `clip` are passed by value, so what one branch narrows does not leak into its
// siblings; the numbering in `w` is shared and keeps rising across canvases.
void Visit(const GameObject* g, GroupState inherited, std::optional<Rect> clip, Walk& w) {
  if (!g->activeInHierarchy() || g->isDestroyed()) return;
  const GroupState state = ApplyGroups(g, inherited);
  if (state.alpha <= 0.001f) return;  // nothing of this branch is seen
  const RectTransform* rt = RectOf(g);
  if (const auto* mask = FindExactly<RectMask2D>(g); mask && mask->enabled() && rt) {
    const Rect box = PixelBox(*w.canvas, g, rt->rect());
    // Nested masks narrow the clip step by step; the outermost one sets it.
    clip = clip ? Intersect(*clip, box) : std::optional<Rect>(box);
    if (!clip) return;  // a mask of no size hides its branch
  }
  // Taken before the children, so a parent numbers lower than everything below it. A control and a
  // label on the same object share one number.
  const size_t order = w.order++;
  if (rt) {
    auto add = [&](Rect r, bool control) {
      // Only the part left by the masks is recorded: a 100-pixel row with 30 pixels inside its
      // viewport becomes a 30-pixel element, and a row scrolled out entirely is not recorded.
      if (clip) {
        auto cut = Intersect(r, *clip);
        if (!cut) return;
        r = *cut;
      }
      if (r.width < 1 || r.height < 1) return;
      w.elements->push_back({g, r, control, control && IsTappable(g, state), order});
    };
    if (IsControl(g)) add(PixelBox(*w.canvas, g, rt->rect()), true);
    for (const auto& c : g->components()) {
      if (IsLayoutOnly(g, c.get()) || !c->enabled() || !c->IsAlive()) continue;
      // Tested before Graphic, so a text is never taken for a modal layer, however large it is.
      if (auto* text = dynamic_cast<Text*>(c.get())) {
        if (text->text.empty() || text->drawColor().a <= 0) continue;
        text->Prepare(w.canvas->scaleFactor());
        const Rect ink = text->inkRect();
        if (ink.width > 0 && ink.height > 0) add(PixelBox(*w.canvas, g, ink), false);
      } else if (auto* graphic = dynamic_cast<Graphic*>(c.get());
                 graphic && graphic->raycastTarget && state.blocksRaycasts && !clip) {
        // On a 1080 pixel wide screen, a box from x = 1 to 1079 still counts as full width.
        // Graphics under a mask are left out by the `!clip` test above.
        const Rect box = PixelBox(*w.canvas, g, rt->rect());
        if (box.x <= w.screen.x + kTolerance && box.y <= w.screen.y + kTolerance &&
            box.x + box.width >= w.screen.width - kTolerance && box.y + box.height >= w.screen.height - kTolerance)
          w.modals->push_back(order);
      }
    }
  }
  for (const auto& child : g->children()) Visit(child.get(), state, clip, w);
}

// The first thing drawn over `e` where it takes taps, or null.
const GameObject* CoveredBy(const Element& e, const Rect& onScreen, std::vector<RaycastResult>& hits) {
  // Centres of a 3 × 3 grid: a 300-pixel width is sampled at 50, 150 and 250, clear of the edges.
  const float f[3] = {1.0f / 6, 0.5f, 5.0f / 6};
  for (float fy : f)
    for (float fx : f) {
      RaycastAll({onScreen.x + onScreen.width * fx, onScreen.y + onScreen.height * fy}, hits);
      // Hits on children count as the element's own, such as a picture inside a button. A point
      // where the element is not hit at all proves nothing and is passed over; one point with
      // something above it is enough.
      auto own = std::find_if(hits.begin(), hits.end(), [&](const RaycastResult& h) { return Holds(e.object, h.gameObject); });
      if (own != hits.end() && own != hits.begin()) return hits.front().gameObject;
    }
  return nullptr;
}

}  // namespace

std::string ObjectPath(const GameObject* g) {
  std::string path;
  for (; g; g = g->parentObject()) path = path.empty() ? g->name() : g->name() + "/" + path;
  return path;
}

std::string LayoutFault::Describe() const {
  auto box = [](const Rect& r) {
    char b[96];
    std::snprintf(b, sizeof b, "[%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
    return std::string(b);
  };
  switch (kind) {
    case Kind::OffScreen: return element + " " + box(rect) + " is partly off the screen";
    case Kind::Overlap: return element + " " + box(rect) + " overlaps " + other + " " + box(otherRect);
    case Kind::Covered: return element + " " + box(rect) + " is covered by " + other + " " + box(otherRect);
  }
  // Reached only when `kind` holds none of the three enumerators.
  return element;
}

std::vector<LayoutFault> CheckLayout(int width, int height) {
  UpdateCanvases(width, height);
  const Rect screen{0, 0, float(width), float(height)};
  std::vector<Element> elements;
  std::vector<size_t> modals;
  // Static, so all calls work on the same vector; they must not run at the same time.
  static std::vector<Canvas*> canvases;
  Canvas::SortedRoots(canvases);
  Walk w;
  w.screen = screen;
  w.elements = &elements;
  w.modals = &modals;
  for (const Canvas* c : canvases) {
    w.canvas = c;
    // Groups above the canvas object still apply, so the walk starts from its parent's state.
    Visit(c->gameObject(), GroupStateOf(c->gameObject()->parentObject()), std::nullopt, w);
  }

  // Out of reach: behind the last layer that covers the whole screen, or parked off it.
  const size_t modal = modals.empty() ? 0 : modals.back();
  // Orders were pushed in rising order, so the last modal is the highest. With modals 4 and 9,
  // orders 0 to 8 go, while the modal's own object and what follows stay. With none, 0 drops
  // nothing by order.
  std::erase_if(elements, [&](const Element& e) { return e.order < modal || !Intersect(e.rect, screen); });

  std::vector<LayoutFault> faults;
  // What remains touches the screen, so sticking out means partly off. At width 1080, a right edge
  // of 1081 passes and 1082 is reported.
  for (const Element& e : elements)
    if (e.rect.x < -kTolerance || e.rect.y < -kTolerance || e.rect.x + e.rect.width > screen.width + kTolerance ||
        e.rect.y + e.rect.height > screen.height + kTolerance)
      faults.push_back({LayoutFault::Kind::OffScreen, ObjectPath(e.object), "", e.rect, {}});

  for (size_t i = 0; i < elements.size(); ++i)
    for (size_t j = i + 1; j < elements.size(); ++j) {
      const Element& a = elements[i];
      const Element& b = elements[j];
      // Also skips a control and the label on the same object.
      if (Holds(a.object, b.object) || Holds(b.object, a.object)) continue;
      const auto common = Intersect(a.rect, b.rect);
      // Both sides must exceed the sliver: a shared strip 2 wide and 50 high is ignored, a 3 × 3
      // patch is reported.
      if (!common || common->width <= kSliver || common->height <= kSliver) continue;
      faults.push_back({LayoutFault::Kind::Overlap, ObjectPath(a.object), ObjectPath(b.object), a.rect, b.rect});
    }

  std::vector<RaycastResult> hits;
  for (const Element& e : elements) {
    if (!e.tappable) continue;
    // Dereferencing is sound because elements with no part on the screen were erased above.
    // Sampling this part keeps the points on the screen.
    const Rect onScreen = *Intersect(e.rect, screen);
    if (const GameObject* cover = CoveredBy(e, onScreen, hits)) {
      // Stays a default Rect if the cover has no root canvas or RectTransform; otherwise it is the
      // cover's whole box, not cut by masks.
      Rect coverRect;
      if (const Canvas* c = Canvas::RootCanvasOf(cover))
        if (const RectTransform* rt = RectOf(cover)) coverRect = PixelBox(*c, cover, rt->rect());
      faults.push_back({LayoutFault::Kind::Covered, ObjectPath(e.object), ObjectPath(cover), e.rect, coverRect});
    }
  }
  return faults;
}

}  // namespace rh
