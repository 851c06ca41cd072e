/*
 * Finds an object by name or path and works out which screen pixel a tap on it should hit. Canvas
 * elements go through their root canvas's matrix, world objects through the main camera.
 * TapReaches then checks that point against what the raycaster finds on top. The canvases are
 * brought up to date before a point is read from them.
 */
#include "platform/ui/Clickable.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace rh {

std::optional<Vec2> ScreenPointOf(const GameObject* g) {
  if (!g) return std::nullopt;
  UpdateCanvases();
  // An object under a canvas but without a rectangle falls through to the camera below.
  if (const Canvas* canvas = Canvas::RootCanvasOf(g))
    if (const RectTransform* rt = RectOf(g)) return canvas->worldToPixels().Apply(rt->worldCenter().xy());
  const Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  Vec3 world = g->transform()->position();
  if (const Renderer* r = g->GetComponent<Renderer>()) {
    const Bounds b = r->bounds();
    if (!b.empty()) world = b.center;
  }
  return cam->WorldToScreenPoint(world).xy();
}

bool TapReaches(const GameObject* g) {
  if (!g || !Canvas::RootCanvasOf(g)) return false;
  const std::optional<Vec2> at = ScreenPointOf(g);
  if (!at) return false;
  // The topmost hit may be a child, such as a label on a button, so its ancestors are searched for
  // g.
  for (const GameObject* hit = RaycastTop(*at); hit; hit = hit->parentObject())
    if (hit == g) return true;
  return false;
}

namespace {

GameObject* FirstNamed(GameObject* g, const std::string& name) {
  // An inactive or destroyed object hides its whole branch from the search.
  if (!g->activeInHierarchy() || g->isDestroyed()) return nullptr;
  if (g->name() == name) return g;
  for (const auto& child : g->children())
    if (GameObject* found = FirstNamed(child.get(), name)) return found;
  return nullptr;
}

// The first active object that is `first` with the rest of the path below it.
GameObject* FirstAlongPath(GameObject* g, const std::string& first, const std::string& rest) {
  if (!g->activeInHierarchy() || g->isDestroyed()) return nullptr;
  if (g->name() == first)
    if (Transform* t = g->transform()->Find(rest); t && t->gameObject()->activeInHierarchy()) return t->gameObject();
  // Also reached when the first name matched but the rest of the path did not, so a later object
  // of the same name can still be found.
  for (const auto& child : g->children())
    if (GameObject* found = FirstAlongPath(child.get(), first, rest)) return found;
  return nullptr;
}

}  // namespace

GameObject* FindClickable(const Scene& scene, const std::string& nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string::npos) {
    for (const auto& root : scene.roots())
      if (GameObject* found = FirstNamed(root.get(), nameOrPath)) return found;
    return nullptr;
  }
  // Only the first slash splits: "A/B/C" gives "A" and "B/C", the latter for Transform::Find.
  const std::string first = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
  for (const auto& root : scene.roots())
    if (GameObject* found = FirstAlongPath(root.get(), first, rest)) return found;
  return nullptr;
}

GameObject* FindClickable(const std::string& nameOrPath) {
  if (const Scene* active = SceneManager::ActiveScene())
    if (GameObject* g = FindClickable(*active, nameOrPath)) return g;
  return FindClickable(SceneManager::PersistentScene(), nameOrPath);
}

}  // namespace rh
