#pragma once
// The base of every behaviour attached to a GameObject.
//
// Lifecycle (see Engine for the frame order):
//   Awake()      once, when the object first becomes active (synchronously while a scene or
//                template is being instantiated, so handlers are attached before anything
//                is raised);
//   OnEnable()   each time the component becomes active and enabled;
//   Start()      once, before the component's first Update;
//   FixedUpdate(), Update(), LateUpdate();
//   OnDisable()  when it stops being active and enabled;
//   OnDestroy()  at the end of the frame in which it (or its object) was destroyed.
// Deactivating the object stops its routines; hub subscriptions stay until destruction.
//
// Order: FixedUpdate, Update and LateUpdate run component by component in ascending
// executionOrder(), and in the order they were enabled among equal orders. Everything moved
// by tweens has moved before any LateUpdate, so a late update sees the carriers where they
// are this frame; a component that others must see settled (the camera, which follows what
// the rest moved) gives itself a higher order:
//   int executionOrder() const override { return ExecutionOrder::kCamera; }
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace rh {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

#define RH_COMPONENT_TYPE(T)                            \
  static constexpr const char* kTypeName = #T;          \
  const char* typeName() const override { return kTypeName; }

// Execution orders the game's components agree on (see executionOrder()).
namespace ExecutionOrder {
constexpr int kBoneFollowers = -100;  // nodes placed on bones, before anything reads them
constexpr int kDefault = 0;
constexpr int kCamera = 1000;         // after every other update has moved what it follows
}  // namespace ExecutionOrder

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  virtual const char* typeName() const = 0;

  GameObject* gameObject() const;
  Transform* transform() const;
  template <class T>
  T* GetComponent() const;

  // Read once each time the component is enabled; lower runs first (see the top of this file).
  virtual int executionOrder() const { return ExecutionOrder::kDefault; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;

  // Routines owned by this component.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle& handle);
  void StopAllCoroutines();
  size_t runningRoutineCount() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  // Physics notifications, delivered after the physics step to the components of the
  // collider's own object (and of its body's object).
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerStay2D(Collider2D* other) {}
  virtual void OnTriggerExit2D(Collider2D* other) {}
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  virtual void OnCollisionStay2D(const Collision2D& collision) {}
  virtual void OnCollisionExit2D(const Collision2D& collision) {}

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend struct TreeBuilder;
  friend class Scene;
  void ResumeRoutines(double now, long long frame);

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledState_ = false;  // OnEnable was called and OnDisable not yet
  int order_ = 0;              // executionOrder() as read when it was last enabled
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace rh
