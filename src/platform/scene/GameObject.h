#pragma once
// Game objects, their transforms and their components.
//
// A GameObject owns its components and its children. Every object has exactly one Transform
// component (its first). Positions are in world units; rotation is about z, in degrees.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace rh {

class Scene;

class Transform final : public Component {
 public:
  RH_COMPONENT_TYPE(Transform)

  // Local pose, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }  // degrees about z
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec3 s);

  // World pose.
  Vec3 position() const;
  float rotation() const;       // degrees about z, not normalised
  Vec3 lossyScale() const;      // product of the scales up the chain (ignores skew)
  void SetPosition(Vec3 p);
  void SetRotation(float degrees);

  // Local euler z in [0, 360), as the engine reports angles.
  float localEulerZ() const { return NormalizeAngle360(localRotation_); }

  Mat2D localMatrix() const;
  const Mat2D& worldMatrix() const;   // cached, recomputed after changes
  Vec2 up() const;                    // world direction of local +y
  Vec2 right() const;                 // world direction of local +x
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec2 TransformDirection(Vec2 local) const;

  Transform* parent() const;
  // Re-parents the object. With keepWorld the world pose stays where it was.
  void SetParent(Transform* newParent, bool keepWorld = true);
  size_t childCount() const;
  Transform* GetChild(size_t index) const;
  // A direct child by name, or a slash-separated path of names ("button-buy/text").
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;  // true for itself too

  // Bumped whenever this transform or an ancestor moves (physics sync reads it).
  uint64_t changeStamp() const { return changeStamp_; }

 private:
  friend class GameObject;
  friend struct TreeBuilder;
  void MarkDirty();
  Vec3 localPosition_{0, 0, 0};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  mutable Mat2D world_;
  mutable float worldZ_ = 0;
  mutable bool dirty_ = true;
  uint64_t changeStamp_ = 1;
};

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Components.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  Component* AddComponentByType(const std::string& typeName);  // through the registry
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> r;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) r.push_back(t);
    return r;
  }
  // This object first, then its descendants depth first (inactive ones too when asked).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    std::vector<T*> all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> r;
    CollectInChildren<T>(r, includeInactive);
    return r;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parentObject())
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  GameObject* parentObject() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  bool dontDestroyOnLoad() const { return persistent_; }
  bool isDestroyed() const { return destroyed_; }

  // Creates a new, empty object under `parent` (or at the scene root when null).
  static GameObject* Create(const std::string& name, Transform* parent = nullptr, Scene* scene = nullptr);

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class Component;
  friend struct ObjectAccess;
  friend struct TreeBuilder;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> c);
  void UpdateActiveInHierarchy(bool parentActive);
  void SetSceneRecursive(Scene* s);
  void MarkPersistentRecursive(bool p);

  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true once placed in a scene under active parents
  bool destroyed_ = false;
  bool persistent_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

// Convenience: the object and transform of a component.
inline GameObject* Component::gameObject() const { return gameObject_; }
inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace rh
