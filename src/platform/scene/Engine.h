#pragma once
// The frame loop.
//
// One frame (Engine::Tick):
//   1. input has been polled by the caller; work posted back to the main thread runs;
// Components run in ascending Component::executionOrder(), in enable order among equals.
//   2. zero or more fixed steps of 0.02 s: pending Starts, FixedUpdate, then every system's
//      FixedStep (the physics step and its contact notifications);
//   3. pending Starts, then Update;
//   4. timed routines resume;
//   5. systems' AfterUpdate (tweens advance);
//   6. LateUpdate, then systems' LateUpdate;
//   7. destroyed objects are removed, then a requested scene switch happens;
//   8. the caller renders.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace rh {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FixedStep(float dt) {}
  virtual void AfterUpdate(float dt) {}
  virtual void LateUpdate(float dt) {}
  virtual void EndOfFrame() {}
  // Before the objects of a scene are destroyed for a scene switch.
  virtual void SceneUnloading(Scene& scene) {}
  // After Engine::Reset has destroyed every object: drop whatever state is left.
  virtual void EngineReset() {}
};

class Engine {
 public:
  static Engine& Get();

  // Runs one frame of `deltaTime` seconds (real time; scaled by Time::timeScale).
  void Tick(float deltaTime);
  // Clears every scene, object, system state and the clock (tests, shutdown).
  void Reset();

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Destruction (deferred to the end of the frame; handles go stale at once).
  void Destroy(Object* obj, float delay = 0);
  void DontDestroyOnLoad(GameObject* obj);

  // Application events.
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // Internal bookkeeping used by GameObject / Component.
  void RegisterBehaviour(Component* c);
  void UnregisterBehaviour(Component* c);
  void QueueStart(Component* c);
  void AddRoutine(std::shared_ptr<RoutineState> r);

  // Frame order hooks for the app layer (input mapping, headless script).
  std::function<void()> beforeFrame;

  long long frameCount() const;
  bool insideFrame() const { return insideFrame_; }

 private:
  Engine() = default;
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  void ResumeRoutines();
  void FlushDestroyed();
  void ProcessTimedDestroys();
  void ProcessSceneSwitch();
  void CompactBehaviours();
  void MergeLateJoiners();
  void DestroyObjectNow(GameObject* obj);
  void DestroyComponentNow(Component* c);

  std::vector<EngineSystem*> systems_;
  std::vector<Component*> behaviours_;   // active and enabled components, by order, then enable order
  // Enabled while the list was being walked, with an order that puts them before its end:
  // they take their places when the running phase is over.
  std::vector<Component*> lateJoiners_;
  bool behavioursDirty_ = false;
  bool walkingBehaviours_ = false;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<std::weak_ptr<RoutineState>> routines_;
  std::vector<Object*> destroyQueue_;
  struct TimedDestroy {
    ObjectId id;
    double at;
  };
  std::vector<TimedDestroy> timedDestroys_;
  float fixedAccumulator_ = 0;
  bool insideFrame_ = false;

  friend class SceneManager;
  friend class Scene;
  std::string pendingScene_;
  std::shared_ptr<AsyncOperation> pendingAsync_;
  long long asyncStartFrame_ = 0;
};

// Shorthands in the style of the scripting API.
inline void Destroy(Object* obj, float delay = 0) { Engine::Get().Destroy(obj, delay); }
inline void DontDestroyOnLoad(GameObject* obj) { Engine::Get().DontDestroyOnLoad(obj); }

}  // namespace rh
