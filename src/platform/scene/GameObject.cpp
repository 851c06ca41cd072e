/*
 * Implements the object tree: transforms with cached world matrices, and objects that own their
 * components and children. A parent's children_ or a scene's roots_ holds the owning pointer, so
 * moving an object means moving that pointer between lists. Setters mark a transform and its whole
 * subtree dirty, and worldMatrix recomputes on demand. Activity flows down through
 * UpdateActiveInHierarchy, which wakes, enables and disables components and registers them with
 * Engine.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cstdlib>

#include "platform/scene/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace rh {

// ---------------------------------------------------------------- Transform

void Transform::MarkDirty() {
  // The whole subtree is marked at once, so a clean transform can trust its cache without checking
  // its ancestors. changeStamp_ lets a reader notice a change even after the matrix has been
  // recomputed.
  dirty_ = true;
  ++changeStamp_;
  GameObject* go = gameObject();
  if (!go) return;
  for (auto& ch : go->children_) ch->transform_->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

Mat2D Transform::localMatrix() const {
  return Mat2D::TRS({localPosition_.x, localPosition_.y}, localRotation_, {localScale_.x, localScale_.y});
}

const Mat2D& Transform::worldMatrix() const {
  if (dirty_) {
    Transform* p = parent();
    if (p) {
      world_ = p->worldMatrix() * localMatrix();
      // Relies on the line above: the call to worldMatrix() on the parent also refreshes its
      // worldZ_.
      worldZ_ = p->worldZ_ + localPosition_.z;
    } else {
      world_ = localMatrix();
      worldZ_ = localPosition_.z;
    }
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const {
  // This call must come first, because it also brings worldZ_ up to date.
  const Mat2D& m = worldMatrix();
  return {m.tx, m.ty, worldZ_};
}

// Adds up the local angles without wrapping them: 300 under a parent at 90 gives 390.
float Transform::rotation() const {
  float r = localRotation_;
  for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation_;
  return r;
}

// Multiplies the scales axis by axis and leaves rotation out, so it is an approximation when a
// rotated child sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) s = Vec3::Scale(s, p->localScale_);
  return s;
}

void Transform::SetPosition(Vec3 p) {
  Transform* par = parent();
  if (!par) {
    SetLocalPosition(p);
    return;
  }
  // For a parent at (2, 0) with scale 2 and no rotation, world (6, 0) becomes local (2, 0). Depth
  // is outside the matrix, so z is a plain difference, unaffected by scale.
  Vec2 local = par->worldMatrix().Inverse().Apply({p.x, p.y});
  SetLocalPosition({local.x, local.y, p.z - par->position().z});
}

void Transform::SetRotation(float degrees) {
  Transform* par = parent();
  // To face 90 under a parent at 30, the local angle becomes 60.
  SetLocalRotation(par ? degrees - par->rotation() : degrees);
}

Vec2 Transform::up() const { return worldMatrix().ApplyVector({0, 1}).Normalized(); }
Vec2 Transform::right() const { return worldMatrix().ApplyVector({1, 0}).Normalized(); }

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec2 w = worldMatrix().Apply({local.x, local.y});
  return {w.x, w.y, position().z + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec2 l = worldMatrix().Inverse().Apply({world.x, world.y});
  return {l.x, l.y, world.z - position().z};
}

// Applies rotation but no scale, so the length of the vector is kept.
Vec2 Transform::TransformDirection(Vec2 local) const {
  const float r = rotation() * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {c * local.x - s * local.y, s * local.x + c * local.y};
}

Transform* Transform::parent() const {
  GameObject* go = gameObject();
  return go && go->parent_ ? go->parent_->transform_ : nullptr;
}

size_t Transform::childCount() const { return gameObject()->children_.size(); }

Transform* Transform::GetChild(size_t index) const {
  auto& ch = gameObject()->children_;
  return index < ch.size() ? ch[index]->transform_ : nullptr;
}

// Walks the path one segment at a time from this transform. For "../Door/#1" it goes to the
// parent, then to the first child named Door that is not destroyed, then to that one's second
// child. Empty segments stay in place, so an empty path gives this transform itself. A step that
// leads nowhere ends the walk with null.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (seg.empty() || seg == ".") {
      // stay
    } else if (seg == "..") {
      cur = cur->parent();
    } else if (seg[0] == '#') {
      cur = cur->GetChild(static_cast<size_t>(std::strtoul(seg.c_str() + 1, nullptr, 10)));
    } else {
      const Transform* next = nullptr;
      for (auto& ch : cur->gameObject()->children_)
        if (ch->name() == seg && !ch->isDestroyed()) {
          next = ch->transform_;
          break;
        }
      cur = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject();
  const auto& list = go->parent_ ? go->parent_->children_ : go->scene_ ? go->scene_->roots_ : go->children_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == go) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  auto* list = go->parent_ ? &go->parent_->children_ : go->scene_ ? &go->scene_->roots_ : nullptr;
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [go](auto& p) { return p.get() == go; });
  if (it == list->end()) return;
  auto owned = std::move(*it);
  list->erase(it);
  // Clamped after the removal, so the index refers to the list without this object: moving a to 1
  // in [a, b, c] gives [b, a, c].
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, std::move(owned));
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  GameObject* go = gameObject();
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // The world pose is read before the links change, since afterwards the same calls would measure
  // against the new parent.
  const Vec3 wp = position();
  const float wr = rotation();
  const Vec3 ws = lossyScale();

  // Take ownership out of the old place.
  std::unique_ptr<GameObject> owned;
  if (go->parent_) {
    auto& list = go->parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [go](auto& p) { return p.get() == go; });
    owned = std::move(*it);
    list.erase(it);
  } else if (go->scene_) {
    owned = go->scene_->DetachRoot(go);
  }
  // An object found in no list stays as it was, because nothing has been changed yet.
  if (!owned) return;

  Scene* targetScene = newParent ? newParent->gameObject()->scene_ : go->scene_;
  go->parent_ = newParent ? newParent->gameObject() : nullptr;
  if (newParent) {
    newParent->gameObject()->children_.push_back(std::move(owned));
  } else if (targetScene) {
    targetScene->roots_.push_back(std::move(owned));
  }
  if (targetScene != go->scene_) go->SetSceneRecursive(targetScene);
  if (newParent && newParent->gameObject()->persistent_ != go->persistent_)
    go->MarkPersistentRecursive(newParent->gameObject()->persistent_);

  MarkDirty();
  if (keepWorld) {
    if (newParent) {
      const Vec3 ps = newParent->lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3. A parent scale near zero has no
      // usable inverse, so the result is 0.
      auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
      localRotation_ = wr - newParent->rotation();
      localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
      MarkDirty();
      Vec3 lp = newParent->InverseTransformPoint(wp);
      localPosition_ = lp;
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
    MarkDirty();
  }
  // Comes last, because it may run Awake, OnEnable or OnDisable, and those hooks must see the
  // finished links and pose.
  const bool parentActive = newParent ? newParent->gameObject()->activeInHierarchy_ : (go->scene_ && go->scene_->loaded_);
  go->UpdateActiveInHierarchy(parentActive);
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  // The transform has no Awake or Start to wait for, so it counts as having had both.
  t->awoken_ = t->started_ = true;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, so that they can still reach this object while going away.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent, Scene* scene) {
  auto obj = std::make_unique<GameObject>(name);
  GameObject* raw = obj.get();
  if (parent) {
    GameObject* p = parent->gameObject();
    raw->parent_ = p;
    raw->persistent_ = p->persistent_;
    p->children_.push_back(std::move(obj));
    // The object is linked to its parent and scene before it is activated, so hooks can look
    // upwards from the start.
    raw->SetSceneRecursive(p->scene_);
    raw->UpdateActiveInHierarchy(p->activeInHierarchy_);
  } else {
    Scene* s = scene ? scene : SceneManager::ActiveScene();
    if (!s) s = &SceneManager::PersistentScene();
    s->AddRoot(std::move(obj));
  }
  return raw;
}

Component* GameObject::AddComponentByType(const std::string& typeName) {
  const ComponentTypeInfo* info = ComponentRegistry::Find(typeName);
  if (!info) return nullptr;
  auto c = info->create();
  Component* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  // Added to the list before Awake, so that the hook can find its object and the other components.
  // On an inactive object the hooks wait for activation.
  components_.push_back(std::move(c));
  if (!activeInHierarchy_) return;
  if (!raw->awoken_) {
    raw->awoken_ = true;
    raw->Awake();
  }
  // Activity is tested again, because Awake may have switched the object off or destroyed the
  // component.
  if (activeInHierarchy_ && raw->enabled_ && !raw->enabledState_ && raw->IsAlive()) {
    raw->enabledState_ = true;
    Engine::Get().RegisterBehaviour(raw);
    raw->OnEnable();
  }
  if (!raw->started_ && !raw->startQueued_) Engine::Get().QueueStart(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root in a scene that is still being built stays inactive here; it wakes when the scene is
  // activated.
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->loaded_);
  UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Ends the walk where nothing changes: a child switched off by its own flag keeps its subtree
  // asleep when the parent wakes.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    // The flag is tested on each turn because a hook may deactivate this object. That nested call
    // has then already disabled what was enabled, and the outer loop must not enable more.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
      Component* c = components_[i].get();
      if (!c->IsAlive()) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (!activeInHierarchy_) break;
      }
      if (c->enabled_ && !c->enabledState_ && c->IsAlive()) {
        c->enabledState_ = true;
        Engine::Get().RegisterBehaviour(c);
        c->OnEnable();
      }
      // Disabled components are queued too; RunStarts passes over them, and SetEnabled queues them
      // again later.
      if (!c->started_ && !c->startQueued_ && c != transform_) Engine::Get().QueueStart(c);
    }
    for (size_t i = 0; i < children_.size() && activeInHierarchy_; ++i)
      children_[i]->UpdateActiveInHierarchy(true);
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      // Routines stop even on components that are disabled, and before OnDisable is called.
      c->StopAllCoroutines();
      if (c->enabledState_) {
        c->enabledState_ = false;
        Engine::Get().UnregisterBehaviour(c);
        c->OnDisable();
      }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(false);
  }
}

// The whole subtree must name the same scene, as each object uses its own scene_ when it is moved
// to the root level.
void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& ch : children_) ch->SetSceneRecursive(s);
}

void GameObject::MarkPersistentRecursive(bool p) {
  persistent_ = p;
  for (auto& ch : children_) ch->MarkPersistentRecursive(p);
}

}  // namespace rh
