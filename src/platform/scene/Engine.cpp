/*
 * Drives the frame: Tick advances the clock, runs fixed steps, component passes and registered
 * systems in a set order, then removes destroyed objects and switches scenes. Components reach the
 * passes through a sorted list of raw pointers; during a walk, leavers are nulled and
 * early-ordered newcomers parked, so indices keep their meaning. Destroy makes handles stale at
 * once and queues the object; the hooks run and the memory goes when the queue is flushed. A
 * component must leave the lists before it is freed.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "platform/app/MainThread.h"
#include "platform/time/Time.h"

namespace rh {

std::unique_ptr<Scene>& ActiveSceneSlot();
std::unique_ptr<Scene>& PersistentSceneSlot();
SceneManager::Builder* FindSceneBuilder(const std::string& name);

namespace {
// Objects queued for removal at the end of the frame; an entry is dropped when its object
// goes away with an ancestor first.
std::unordered_set<Object*>& Queued() {
  // Built on first use, so it does not depend on the initialisation order of other statics.
  static std::unordered_set<Object*> s;
  return s;
}
// Scaled time not yet consumed by fixed steps; the remainder carries over to the next frame.
double g_fixedAccumulator = 0;

void InvalidateTree(GameObject* g);
}  // namespace

Engine& Engine::Get() {
  static Engine engine;
  return engine;
}

long long Engine::frameCount() const { return Time::frameCount(); }

// Systems are not owned: a system must be removed before it is freed. They are called in the order
// they were added, and adding one twice has no effect.
void Engine::AddSystem(EngineSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}
void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::RegisterBehaviour(Component* c) {
  // Cached so the list stays sorted even if executionOrder() later returns something else.
  c->order_ = c->executionOrder();
  // The common case: it belongs at the end (every order equal, or higher than the rest).
  auto last = std::find_if(behaviours_.rbegin(), behaviours_.rend(), [](const Component* b) { return b != nullptr; });
  if (last == behaviours_.rend() || (*last)->order_ <= c->order_) {
    behaviours_.push_back(c);
    return;
  }
  // Inserting here would shift entries under the running index, so one component could run twice.
  if (walkingBehaviours_) {
    lateJoiners_.push_back(c);
    return;
  }
  // The search below dereferences each entry it probes, so the null slots must go first.
  CompactBehaviours();
  // upper_bound lands after equal orders, which keeps enable order. With orders 0, 0, 10, a new 0
  // goes to index 2.
  auto at = std::upper_bound(behaviours_.begin(), behaviours_.end(), c->order_,
                             [](int order, const Component* b) { return order < b->order_; });
  behaviours_.insert(at, c);
}
void Engine::UnregisterBehaviour(Component* c) {
  auto joiner = std::find(lateJoiners_.begin(), lateJoiners_.end(), c);
  if (joiner != lateJoiners_.end()) {
    lateJoiners_.erase(joiner);
    return;
  }
  auto it = std::find(behaviours_.begin(), behaviours_.end(), c);
  // The slot is nulled instead of erased, because a pass may be walking the list by index.
  if (it != behaviours_.end()) {
    *it = nullptr;
    behavioursDirty_ = true;
  }
}
void Engine::CompactBehaviours() {
  if (!behavioursDirty_ || walkingBehaviours_) return;
  std::erase(behaviours_, nullptr);
  behavioursDirty_ = false;
}
void Engine::MergeLateJoiners() {
  if (lateJoiners_.empty()) return;
  std::vector<Component*> joiners;
  // Emptied by swap first, since RegisterBehaviour may append to lateJoiners_ itself.
  joiners.swap(lateJoiners_);
  for (Component* c : joiners) RegisterBehaviour(c);
}

void Engine::QueueStart(Component* c) {
  c->startQueued_ = true;
  // Held as a Ref, so a component destroyed before its Start reads as null in RunStarts.
  pendingStarts_.push_back(Ref<Component>(c));
}

// Stored as a weak_ptr: the engine does not keep a routine alive, and ResumeRoutines drops expired
// ones.
void Engine::AddRoutine(std::shared_ptr<RoutineState> r) { routines_.push_back(r); }

void Engine::RunStarts() {
  // The size is read again on every turn, so a component queued from inside a Start gets its own
  // Start in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it becomes active
    // Set before the call, so a second queue entry for the same component is skipped.
    c->started_ = true;
    c->Start();
  }
  pendingStarts_.clear();
}

void Engine::RunFixedUpdates() {
  // Must come before the walking flag is set, or the joiners would be parked again.
  MergeLateJoiners();
  walkingBehaviours_ = true;
  // The count is fixed up front: components enabled during this pass wait for the next one.
  // Entries are read by index because an append may reallocate the vector.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    if (c && c->started_ && c->IsAlive()) c->FixedUpdate();
  }
  walkingBehaviours_ = false;
}

void Engine::RunUpdates() {
  MergeLateJoiners();
  walkingBehaviours_ = true;
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    // A component enabled after this frame's RunStarts is in the list but not started, so its
    // first Update comes after its Start.
    if (c && c->started_ && c->IsAlive()) c->Update();
  }
  walkingBehaviours_ = false;
}

void Engine::RunLateUpdates() {
  MergeLateJoiners();
  walkingBehaviours_ = true;
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    if (c && c->started_ && c->IsAlive()) c->LateUpdate();
  }
  walkingBehaviours_ = false;
}

void Engine::ResumeRoutines() {
  const double now = Time::time();
  const long long frame = Time::frameCount();
  for (size_t i = 0; i < routines_.size(); ++i) {
    // The lock keeps the routine alive while it resumes, even if its owner lets go of it
    // meanwhile.
    auto s = routines_[i].lock();
    if (!s || s->done()) continue;
    s->TryResume(now, frame);
  }
  std::erase_if(routines_, [](const std::weak_ptr<RoutineState>& w) {
    auto s = w.lock();
    return !s || s->done();
  });
}

void Engine::Tick(float deltaTime) {
  insideFrame_ = true;
  if (deltaTime < 0) deltaTime = 0;
  Time::unscaledDeltaTime_ = deltaTime;
  // With a time scale of 0 no new fixed step falls due, yet Update and LateUpdate still run.
  Time::deltaTime_ = deltaTime * Time::timeScale_;
  Time::realtime_ += deltaTime;
  Time::frameCount_ += 1;
  Time::time_ += Time::deltaTime_;

  MainThread::Drain();
  if (beforeFrame) beforeFrame();

  // Fixed steps, at most a handful per frame so a long frame cannot snowball.
  g_fixedAccumulator += Time::deltaTime_;
  int steps = 0;
  const double fixed = Time::kFixedDeltaTime;
  // The small tolerance keeps rounding from delaying a due step. With 0.02 s steps, a 0.05 s frame
  // from an empty accumulator runs two and carries over 0.01 s.
  while (g_fixedAccumulator + 1e-9 >= fixed && steps < 8) {
    g_fixedAccumulator -= fixed;
    ++steps;
    Time::inFixedStep_ = true;
    Time::fixedTime_ += fixed;
    // Repeated for each step, so a component made in one step is started before the next
    // FixedUpdate.
    RunStarts();
    RunFixedUpdates();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(Time::kFixedDeltaTime);
    Time::inFixedStep_ = false;
    CompactBehaviours();
  }
  // Drops the backlog once the cap is hit: after a 0.5 s frame, eight steps cover 0.16 s and the
  // other 0.34 s is discarded.
  if (steps == 8) g_fixedAccumulator = 0;

  RunStarts();
  RunUpdates();
  ResumeRoutines();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate(Time::deltaTime_);
  RunLateUpdates();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate(Time::deltaTime_);

  // The order matters: expired timers feed the destroy queue, the flush empties it, and only then
  // may the scene be replaced.
  ProcessTimedDestroys();
  FlushDestroyed();
  ProcessSceneSwitch();
  CompactBehaviours();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
  insideFrame_ = false;
}

// ---------------------------------------------------------------- destruction

namespace {
// Stops the coroutines of the whole subtree; the handles themselves are invalidated by
// MarkDestroyed.
void InvalidateTree(GameObject* g) {
  for (auto& c : g->components()) {
    c->StopAllCoroutines();
  }
  for (auto& ch : g->children()) InvalidateTree(ch.get());
}
}  // namespace

struct ObjectAccess {
  static void Invalidate(Object* o) { o->Invalidate(); }
  static void MarkDestroyed(GameObject* g) {
    g->destroyed_ = true;
    for (auto& c : g->components_) c->Invalidate();
    for (auto& ch : g->children_) MarkDestroyed(ch.get());
    g->Invalidate();
  }
  // Must run while the subtree still exists. FlushDestroyed then skips queue entries whose objects
  // were freed along with an ancestor.
  static void ForgetQueued(GameObject* g) {
    Queued().erase(g);
    for (auto& c : g->components_) Queued().erase(c.get());
    for (auto& ch : g->children_) ForgetQueued(ch.get());
  }
};

void Engine::Destroy(Object* obj, float delay) {
  // A second Destroy on the same object ends here, because the first one already made it stale.
  if (!obj || !obj->IsAlive()) return;
  if (delay > 0) {
    // The object stays fully alive until then. The time is scaled game time: a delay of 2
    // requested at time 10 falls due once the clock reaches 12.
    timedDestroys_.push_back({obj->id(), Time::time() + delay});
    return;
  }
  if (auto* g = dynamic_cast<GameObject*>(obj)) {
    if (dynamic_cast<Transform*>(obj)) return;
    InvalidateTree(g);
    ObjectAccess::MarkDestroyed(g);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) return;  // a transform goes with its object
    c->StopAllCoroutines();
    ObjectAccess::Invalidate(c);
  }
  destroyQueue_.push_back(obj);
  Queued().insert(obj);
}

void Engine::ProcessTimedDestroys() {
  if (timedDestroys_.empty()) return;
  const double now = Time::time();
  std::vector<ObjectId> due;
  std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
    if (now + 1e-9 < t.at) return false;
    due.push_back(t.id);
    return true;
  });
  // Ids are kept instead of pointers, so an object that died before its time is simply not found.
  for (ObjectId id : due)
    if (Object* o = Object::Find(id)) Destroy(o);
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* g = c->gameObject();
  if (c->enabledState_) {
    // Cleared before the hook, so OnDisable already sees the component as disabled.
    c->enabledState_ = false;
    UnregisterBehaviour(c);
    c->OnDisable();
  }
  c->OnDestroy();
  c->StopAllCoroutines();
  Queued().erase(c);
  if (g) {
    auto& list = g->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    // Erasing the owning pointer frees the component, so c must not be used after this.
    if (it != list.end()) list.erase(it);
  }
}

void Engine::DestroyObjectNow(GameObject* g) {
  // OnDisable for everything that was enabled, then OnDestroy, parents before children.
  if (!g->destroyed_) {
    // Objects that came through Destroy are already marked; a direct call catches up here.
    InvalidateTree(g);
    ObjectAccess::MarkDestroyed(g);
  }
  g->UpdateActiveInHierarchy(false);
  std::function<void(GameObject*)> destroyHooks = [&](GameObject* o) {
    // Indexed with a fresh size each turn, so a hook that adds a component does not invalidate the
    // loop.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      // A component that was not woken gets no OnDestroy, so the hooks stay paired.
      if (c->awoken_) c->OnDestroy();
    }
    for (size_t i = 0; i < o->children_.size(); ++i) destroyHooks(o->children_[i].get());
  };
  destroyHooks(g);
  ObjectAccess::ForgetQueued(g);
  // Release ownership.
  std::unique_ptr<GameObject> owned;
  if (g->parent_) {
    auto& list = g->parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [g](auto& p) { return p.get() == g; });
    if (it != list.end()) {
      // Ownership moves to a local, which keeps the object readable for the unregistering below.
      owned = std::move(*it);
      list.erase(it);
    }
  } else if (g->scene_) {
    owned = g->scene_->DetachRoot(g);
  }
  for (auto& c : g->components_)
    if (c.get()) UnregisterBehaviour(c.get());
  std::function<void(GameObject*)> unregister = [&](GameObject* o) {
    for (auto& c : o->components_) UnregisterBehaviour(c.get());
    for (auto& ch : o->children_) unregister(ch.get());
  };
  // Clears the subtree's raw pointers from the behaviour lists before the memory goes; a later
  // pass would otherwise follow a freed pointer.
  unregister(g);
  // `owned` frees the object here (or the scene frees it when it was not attached).
}

void Engine::FlushDestroyed() {
  // OnDestroy may destroy further objects; they are appended and removed in this same pass.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* o = destroyQueue_[i];
    // Only the address is compared here. It must come before the casts, which would read freed
    // memory.
    if (!Queued().count(o)) continue;  // already gone with an ancestor
    Queued().erase(o);
    if (auto* g = dynamic_cast<GameObject*>(o)) {
      DestroyObjectNow(g);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      DestroyComponentNow(c);
    }
  }
  destroyQueue_.clear();
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // Only whole root objects survive a switch: take the root.
  GameObject* root = obj;
  while (root->parentObject()) root = root->parentObject();
  if (root->persistent_) return;
  Scene& persistent = SceneManager::PersistentScene();
  // An object without a scene has no owner to take over, so it is only flagged as persistent.
  std::unique_ptr<GameObject> owned = root->scene_ ? root->scene_->DetachRoot(root) : nullptr;
  root->MarkPersistentRecursive(true);
  if (owned) {
    root->SetSceneRecursive(&persistent);
    persistent.roots_.push_back(std::move(owned));
    // Made persistent while its scene was still being built: it wakes with the persistent scene.
    root->UpdateActiveInHierarchy(persistent.loaded_);
  }
}

// ---------------------------------------------------------------- scenes

void Engine::ProcessSceneSwitch() {
  if (pendingScene_.empty()) return;
  if (pendingAsync_) {
    const long long frames = Time::frameCount() - asyncStartFrame_;
    // Progress follows frames, not work: 0.3, 0.6, then 0.9 on the third frame, where it holds
    // until allowSceneActivation is set.
    pendingAsync_->progress = std::min(0.9f, 0.3f * static_cast<float>(frames));
    if (pendingAsync_->progress < 0.9f || !pendingAsync_->allowSceneActivation) return;
  }
  const std::string name = pendingScene_;
  auto op = pendingAsync_;
  // Cleared before the builder and the Awake hooks run, so a switch they request is kept for a
  // later frame.
  pendingScene_.clear();
  pendingAsync_.reset();

  SceneManager::Builder* builder = FindSceneBuilder(name);
  if (!builder) {
    std::fprintf(stderr, "error: no scene named '%s'\n", name.c_str());
    // The current scene stays, and whoever waits on the operation is released.
    if (op) op->isDone = true;
    return;
  }
  auto& slot = ActiveSceneSlot();
  if (slot) {
    // Systems are told first, while the scene's objects still exist.
    for (auto* s : systems_) s->SceneUnloading(*slot);
    slot->DestroyAllNow();
    FlushDestroyed();
    slot.reset();
  }
  CompactBehaviours();
  // Stored in the slot before building, so code run by the builder already finds it as the active
  // scene.
  slot = std::make_unique<Scene>(name);
  Scene& scene = *slot;
  (*builder)(scene);
  // Activation: every object created by the builder wakes up now, in hierarchy order.
  scene.loaded_ = true;
  // Over a copy: a root that moves itself to the persistent scene while it wakes
  // (DontDestroyOnLoad in Awake) must not make the next root be skipped.
  std::vector<GameObject*> roots;
  for (auto& r : scene.roots_) roots.push_back(r.get());
  for (GameObject* r : roots) r->UpdateActiveInHierarchy(true);
  if (op) {
    op->progress = 1;
    op->isDone = true;
  }
  if (SceneManager::SceneLoadedHook()) SceneManager::SceneLoadedHook()(scene);
}

void Engine::SendApplicationPause(bool paused) {
  // A handler may enable or disable components, which would change the list under the loop.
  auto copy = behaviours_;
  for (Component* c : copy)
    if (c && c->IsAlive()) c->OnApplicationPause(paused);
}

void Engine::SendApplicationQuit() {
  auto copy = behaviours_;
  for (Component* c : copy)
    if (c && c->IsAlive()) c->OnApplicationQuit();
}

void Engine::Reset() {
  // Scenes go first, because their teardown hooks still use the lists cleared below. Systems stay
  // registered and are told last, once the objects are gone and the clock is reset.
  auto& active = ActiveSceneSlot();
  if (active) {
    active->DestroyAllNow();
    active.reset();
  }
  auto& persistent = PersistentSceneSlot();
  if (persistent) {
    persistent->DestroyAllNow();
    persistent.reset();
  }
  FlushDestroyed();
  behaviours_.clear();
  lateJoiners_.clear();
  behavioursDirty_ = false;
  walkingBehaviours_ = false;
  pendingStarts_.clear();
  routines_.clear();
  destroyQueue_.clear();
  Queued().clear();
  timedDestroys_.clear();
  pendingScene_.clear();
  pendingAsync_.reset();
  g_fixedAccumulator = 0;
  Time::Reset();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EngineReset();
}

}  // namespace rh
