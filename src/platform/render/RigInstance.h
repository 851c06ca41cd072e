#pragma once
// What the world and UI skeleton components share: the "rig" field (a rig name checked
// against the loaded rigs) and building a posed skeleton with its skin and first animation.
#include <memory>
#include <string>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/scene/Registry.h"

namespace rh {

// A "rig" field for component T that stores the name in T::rig.
FieldInfo RigNameField(void (*set)(Component*, const std::string&), std::string (*get)(const Component*));
template <class T>
FieldInfo RigNameField() {
  return RigNameField([](Component* c, const std::string& n) { static_cast<T*>(c)->rig = n; },
                      [](const Component* c) { return static_cast<const T*>(c)->rig; });
}

struct RigSetup {
  std::string rig, initialSkinName, animationName;
  bool loop = true;
};

// Makes the skeleton and animation state of `setup.rig`, puts on the skin and starts the
// animation. Unknown rigs, skins and animations are reported on standard error with the
// component kind and object name; only an unknown rig fails (both outputs stay null).
bool CreateRigInstance(const char* kind, const char* owner, const RigSetup& setup, std::unique_ptr<Skeleton>& skeleton,
                       std::unique_ptr<AnimationState>& state);

}  // namespace rh
