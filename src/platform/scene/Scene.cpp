/*
 * Holds the root objects of a scene, answers lookups by walking their trees, and keeps the
 * registry behind SceneManager. Builders, the active scene, the persistent scene and the loaded
 * hook share one static object, which the slot accessors at the end open to the engine. A load
 * request builds nothing here: it only leaves a name, and for an async load an operation, on the
 * Engine.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace rh {

Scene::~Scene() { roots_.clear(); }

// Parent and scene are set before activation, so whatever activation triggers sees an object
// already in place. In a scene that is not loaded yet the object is only stored.
GameObject* Scene::AddRoot(std::unique_ptr<GameObject> obj) {
  GameObject* raw = obj.get();
  raw->parent_ = nullptr;
  raw->SetSceneRecursive(this);
  roots_.push_back(std::move(obj));
  if (loaded_) raw->UpdateActiveInHierarchy(true);
  return raw;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* obj) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [obj](auto& p) { return p.get() == obj; });
  if (it == roots_.end()) return nullptr;
  // Ownership moves out before the erase; erasing a slot that still owned the object would delete
  // it.
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Scene::ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) const {
  std::function<void(GameObject*)> walk = [&](GameObject* g) {
    if (g->isDestroyed()) return;
    // An inactive object ends the walk for its whole subtree, not just for itself.
    if (!includeInactive && !g->activeInHierarchy()) return;
    fn(g);
    // Indexing with a fresh size() each round lets fn append children, which are then visited too;
    // a range-for would be left with dangling iterators.
    for (size_t i = 0; i < g->children().size(); ++i) walk(g->children()[i].get());
  };
  for (size_t i = 0; i < roots_.size(); ++i) walk(roots_[i].get());
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  std::function<bool(GameObject*)> walk = [&](GameObject* g) {
    if (g->isDestroyed() || !g->activeInHierarchy()) return false;
    if (g->tag() == tag) {
      found = g;
      return true;
    }
    for (auto& ch : g->children())
      if (walk(ch.get())) return true;
    return false;
  };
  for (auto& r : roots_)
    if (walk(r.get())) break;
  return found;
}

std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject* g) { if (g->tag() == tag) out.push_back(g); }, false);
  return out;
}

// "Canvas/HUD/x" splits into the root name "Canvas" and the rest "HUD/x", which Transform::Find
// resolves. When several roots share the name, one without that child does not end the search.
// Inactive roots are found too.
GameObject* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name() != first || r->isDestroyed()) continue;
    if (slash == std::string::npos) return r.get();
    if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

GameObject* Scene::FindByName(const std::string& name, bool includeInactive) const {
  GameObject* found = nullptr;
  // ForEachObject cannot be stopped, so the !found test keeps the first match while the walk runs
  // on.
  ForEachObject([&](GameObject* g) { if (!found && g->name() == name) found = g; }, includeInactive);
  return found;
}

void Scene::DestroyAllNow() {
  // Tell everything it is going away, then free it.
  std::vector<GameObject*> all;
  // Looping over a copy of the pointers keeps this independent of changes to roots_ during
  // DestroyObjectNow.
  for (auto& r : roots_) all.push_back(r.get());
  for (GameObject* g : all) Engine::Get().DestroyObjectNow(g);
  roots_.clear();
}

// ---------------------------------------------------------------- SceneManager

namespace {
struct SceneRegistry {
  std::map<std::string, SceneManager::Builder> builders;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::function<void(Scene&)> loadedHook;
};
SceneRegistry& Reg() {
  static SceneRegistry r;
  return r;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Reg().builders[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return Reg().builders.count(name) != 0; }
void SceneManager::UnregisterAll() { Reg().builders.clear(); }

void SceneManager::LoadScene(const std::string& name) {
  Engine& e = Engine::Get();
  e.pendingScene_ = name;
  // Dropping the operation turns an earlier async request into this plain one; the latest request
  // wins.
  e.pendingAsync_.reset();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  Engine& e = Engine::Get();
  auto op = std::make_shared<AsyncOperation>();
  e.pendingScene_.clear();
  e.pendingAsync_ = op;
  e.asyncStartFrame_ = Time::frameCount();
  // Remember which scene this operation loads.
  e.pendingScene_ = name;
  return op;
}

void SceneManager::ReloadActiveScene() {
  if (Reg().active) LoadScene(Reg().active->name());
}

Scene* SceneManager::ActiveScene() { return Reg().active.get(); }

Scene& SceneManager::PersistentScene() {
  auto& p = Reg().persistent;
  if (!p) {
    p = std::make_unique<Scene>("DontDestroyOnLoad");
    // Marked loaded from the start, since no builder runs for it; AddRoot therefore activates
    // objects at once.
    p->loaded_ = true;
  }
  return *p;
}

const std::string& SceneManager::ActiveSceneName() {
  // Gives the returned reference something to bind to when no scene is active.
  static const std::string none;
  return Reg().active ? Reg().active->name() : none;
}

std::function<void(Scene&)>& SceneManager::SceneLoadedHook() { return Reg().loadedHook; }

// Used by the engine.
std::unique_ptr<Scene>& ActiveSceneSlot() { return Reg().active; }
std::unique_ptr<Scene>& PersistentSceneSlot() { return Reg().persistent; }
// The pointer leads into the map entry, so registering other scenes leaves it valid, but
// UnregisterAll does not.
SceneManager::Builder* FindSceneBuilder(const std::string& name) {
  auto it = Reg().builders.find(name);
  return it == Reg().builders.end() ? nullptr : &it->second;
}

}  // namespace rh
