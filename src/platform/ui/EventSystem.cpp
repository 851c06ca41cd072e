/*
 * Turns the list of touches of a frame into pointer events. ProcessTouches compares the list with
 * pointers_, which remembers the fingers that are down, and runs Press, Move or Release for them.
 * These raycast at the finger's position, keep hover up to date through ExitAndEnter and send
 * events to handler components on the hit object or the nearest ancestor that has one. What Press
 * stores decides later who gets the drag, the lift and the click.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/time/Time.h"
#include "platform/ui/GraphicRaycaster.h"

namespace rh {

namespace {

// Sends to the handlers of H on `g` itself. True when there was one.
template <class H, class Call>
bool Execute(GameObject* g, Call call) {
  if (!g || !g->IsAlive()) return false;
  bool any = false;
  // Indexed, with the size read again each round, because a handler may add or remove components
  // while it runs, which would invalidate an iterator.
  for (size_t i = 0; i < g->components().size(); ++i) {
    Component* c = g->components()[i].get();
    auto* h = dynamic_cast<H*>(c);
    if (!h || !c->isActiveAndEnabled()) continue;
    call(*h);
    any = true;
  }
  return any;
}

template <class H>
bool HasHandler(const GameObject* g) {
  for (const auto& c : g->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The object itself or its first ancestor with a handler of H.
template <class H>
GameObject* HandlerOf(GameObject* g) {
  for (; g; g = g->parentObject())
    if (HasHandler<H>(g)) return g;
  return nullptr;
}

// Sends to the first object up from `g` that handles H; returns it.
template <class H, class Call>
GameObject* ExecuteHierarchy(GameObject* g, Call call) {
  GameObject* target = HandlerOf<H>(g);
  if (target) Execute<H>(target, call);
  return target;
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->parentObject())
    for (GameObject* y = b; y; y = y->parentObject())
      if (x == y) return x;
  return nullptr;
}

}  // namespace

EventSystem& EventSystem::current() {
  static EventSystem system;
  return system;
}

// Forgets the fingers without telling any handler, unlike CancelAll, which sends the lift and the
// end of a drag.
void EventSystem::Reset() { pointers_.clear(); }

void EventSystem::CancelAll() {
  // The list is emptied before any handler runs. Clearing eligibleForClick below lets Release send
  // the up, end-drag and exit events but no click.
  std::vector<Pointer> lifted = std::move(pointers_);
  pointers_.clear();
  for (Pointer& p : lifted) {
    p.data.eligibleForClick = false;
    p.data.delta = {};
    Release(p);
  }
}

bool EventSystem::IsPointerOverGameObject(int id) const {
  const PointerEventData* p = pointer(id);
  return p && p->pointerEnter;
}

const PointerEventData* EventSystem::pointer(int id) const {
  for (const Pointer& p : pointers_)
    if (p.data.pointerId == id) return &p.data;
  return nullptr;
}

// Needs the full list of fingers down: one missing from it is taken as lifted, so an empty list
// lifts them all. A new finger is only pressed in its first call; moves start with the next.
void EventSystem::ProcessTouches(const std::vector<Touch>& touches) {
  for (Pointer& p : pointers_) p.seen = false;
  for (const Touch& t : touches) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.data.pointerId == t.id; });
    if (it == pointers_.end()) {
      Pointer p;
      p.data.pointerId = t.id;
      p.data.position = t.position;
      p.seen = true;
      pointers_.push_back(std::move(p));
      Press(pointers_.back());
    } else {
      it->data.delta = t.position - it->data.position;
      it->data.position = t.position;
      it->seen = true;
      Move(*it);
    }
  }
  for (size_t i = 0; i < pointers_.size();) {
    if (pointers_[i].seen) {
      ++i;
      continue;
    }
    // Taken out before Release, so handlers of the lift no longer find this finger through
    // pointer(). The next entry slides into slot i, so i stays as it is.
    Pointer lifted = std::move(pointers_[i]);
    pointers_.erase(pointers_.begin() + long(i));
    lifted.data.delta = {};
    Release(lifted);
  }
}

void EventSystem::Press(Pointer& p) {
  PointerEventData& d = p.data;
  GameObject* hit = RaycastTop(d.position);
  d.pointerCurrentRaycast = hit;
  d.delta = {};
  d.pressPosition = d.position;
  d.eligibleForClick = true;
  d.dragging = false;
  ExitAndEnter(p, hit);  // a finger landing on an element has entered it
  GameObject* pressed = ExecuteHierarchy<PointerDownHandler>(hit, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
  // Without a down handler the press goes to the nearest click handler, so Release still has an
  // object to compare with.
  if (!pressed) pressed = HandlerOf<PointerClickHandler>(hit);
  d.pointerPress = pressed;
  d.rawPointerPress = hit;
  d.clickTime = Time::time();
  GameObject* drag = HandlerOf<DragHandler>(hit);
  d.pointerDrag = drag;
  if (drag) Execute<InitializePotentialDragHandler>(drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Pointer& p) {
  GameObject* hit = RaycastTop(p.data.position);
  p.data.pointerCurrentRaycast = hit;
  ExitAndEnter(p, hit);
  Drag(p);
}

void EventSystem::Drag(Pointer& p) {
  PointerEventData& d = p.data;
  GameObject* drag = d.pointerDrag.get();
  if (!drag) return;
  if (!d.dragging) {
    // Measured from where the finger went down, not from the last frame, so a slow drag gets there
    // too.
    if (Vec2::Distance(d.position, d.pressPosition) < pixelDragThreshold) return;
    Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
  }
  // Dragging something else than what was pressed (a list under a button) ends the press.
  if (GameObject* pressed = d.pointerPress.get(); pressed && pressed != drag) {
    // When the drag target is the pressed object itself this is skipped, and lifting over it can
    // still click.
    Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p) {
  PointerEventData& d = p.data;
  GameObject* hit = RaycastTop(d.position);
  d.pointerCurrentRaycast = hit;
  GameObject* pressed = d.pointerPress.get();
  Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
  // The click needs press and lift to lead to the same object, not to the same hit: down on a
  // button's label and up on its icon both resolve to the button.
  if (pressed && d.eligibleForClick && HandlerOf<PointerClickHandler>(hit) == pressed)
    Execute<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
  if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
    Execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(d); });
  d.eligibleForClick = false;
  d.dragging = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  ExitAndEnter(p, nullptr);  // a lifted finger is over nothing
}

// Exits and enters only what differs: moving from A/B/C to A/D exits C, then B, and enters D,
// while A, the common root, hears nothing. Without an old object the whole chain up from the new
// one is entered.
void EventSystem::ExitAndEnter(Pointer& p, GameObject* now) {
  PointerEventData& d = p.data;
  GameObject* was = d.pointerEnter.get();
  if (!now || !was) {
    // Leaving everything: exit from every object entered, innermost first.
    std::vector<Ref<GameObject>> hovered = std::move(p.hovered);
    p.hovered.clear();
    for (GameObject* t = was; t; t = t->parentObject()) {
      auto it = std::find(hovered.begin(), hovered.end(), Ref<GameObject>(t));
      if (it == hovered.end()) continue;
      hovered.erase(it);
      Execute<PointerExitHandler>(t, [&](PointerExitHandler& x) { x.OnPointerExit(d); });
    }
    for (const Ref<GameObject>& h : hovered)  // objects gone or moved elsewhere meanwhile
      Execute<PointerExitHandler>(h.get(), [&](PointerExitHandler& x) { x.OnPointerExit(d); });
    d.pointerEnter = nullptr;
    if (!now) return;
    was = nullptr;
  }
  if (was == now) return;
  GameObject* root = CommonRoot(was, now);
  for (GameObject* t = was; t && t != root; t = t->parentObject()) {
    Execute<PointerExitHandler>(t, [&](PointerExitHandler& x) { x.OnPointerExit(d); });
    std::erase(p.hovered, Ref<GameObject>(t));
  }
  // Set between the two walks, so exit handlers still see the old object and enter handlers the
  // new one.
  d.pointerEnter = now;
  for (GameObject* t = now; t && t != root; t = t->parentObject()) {
    Execute<PointerEnterHandler>(t, [&](PointerEnterHandler& x) { x.OnPointerEnter(d); });
    p.hovered.push_back(Ref<GameObject>(t));
  }
}

}  // namespace rh
