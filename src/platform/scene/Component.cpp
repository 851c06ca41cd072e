/*
 * Applies the enabled flag of a component and keeps the routines it has started. SetEnabled runs
 * Awake, OnEnable and the queueing of Start at once on an active object; otherwise it stores the
 * flag, and activation of the object does the rest. The component shares ownership of each
 * RoutineState, while Engine resumes it through a weak pointer.
 */
#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace rh {

Component::~Component() {
  for (auto& r : routines_) r->Kill();
}

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !IsAlive()) return;
  if (e && !enabledState_) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    // Set before the hook runs, so a SetEnabled(false) inside OnEnable finds the state to undo and
    // calls OnDisable.
    enabledState_ = true;
    Engine::Get().RegisterBehaviour(this);
    OnEnable();
    if (!started_ && !startQueued_) Engine::Get().QueueStart(this);
  } else if (!e && enabledState_) {
    enabledState_ = false;
    Engine::Get().UnregisterBehaviour(this);
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && IsAlive();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  auto h = routine.Release();
  if (!h) return {};
  // A routine can only run on an active object (as in the engines we are used to).
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !IsAlive()) {
    h.destroy();
    return {};
  }
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->done(); });
  auto state = std::make_shared<RoutineState>(h);
  routines_.push_back(state);
  Engine::Get().AddRoutine(state);
  // Run at once up to the first wait.
  state->running = true;
  h.resume();
  state->running = false;
  // A routine that stops itself is still executing at that moment, so StopCoroutine leaves a
  // request and the kill happens here, once control is back.
  if (state->killRequested) state->Kill();
  return RoutineHandle(state);
}

void Component::StopCoroutine(RoutineHandle& handle) {
  if (auto s = handle.lock()) {
    if (s->running) {
      s->killRequested = true;
    } else {
      s->Kill();
    }
  }
  handle.reset();
}

void Component::StopAllCoroutines() {
  for (auto& r : routines_) {
    if (r->running) {
      r->killRequested = true;
    } else {
      r->Kill();
    }
  }
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->done() && !s->running; });
}

size_t Component::runningRoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](auto& s) { return !s->done() && !s->killRequested; }));
}

}  // namespace rh
