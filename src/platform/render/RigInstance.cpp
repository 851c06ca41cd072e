/*
 * Gives components that show a rig a checked name field and a way to build their skeleton with its
 * animation state. Both go through the Rigs table, so a rig has to be loaded before a component
 * naming it is read or created.
 */
#include "platform/render/RigInstance.h"

#include <cstdio>

#include "platform/anim/SkinApply.h"
#include "platform/render/Rigs.h"
#include "platform/scene/FieldIO.h"

namespace rh {

FieldInfo RigNameField(void (*set)(Component*, const std::string&), std::string (*get)(const Component*)) {
  FieldInfo f;
  f.name = f.typeName = "rig";
  // The setter and getter are captured as plain function pointers, so one body serves each
  // component type that has a rig member.
  f.load = [set](Component* c, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) {
      ctx.Error("expected a rig name");
      return;
    }
    const std::string name = j.get<std::string>();
    // An empty name skips the lookup and is stored as it is.
    if (!name.empty() && !Rigs::Find(name)) {
      ctx.Error("unknown rig '" + name + "'");
      return;
    }
    set(c, name);
  };
  f.save = [get](const Component* c, const SaveContext&) { return Json(get(c)); };
  return f;
}

bool CreateRigInstance(const char* kind, const char* owner, const RigSetup& setup, std::unique_ptr<Skeleton>& skeleton,
                       std::unique_ptr<AnimationState>& state) {
  // Emptied before the lookup, so a failure cannot leave the caller with the previous rig's
  // skeleton or state.
  skeleton.reset();
  state.reset();
  auto data = Rigs::Find(setup.rig);
  if (!data) {
    std::fprintf(stderr, "%s '%s': unknown rig '%s'\n", kind, owner, setup.rig.c_str());
    return false;
  }
  skeleton = std::make_unique<Skeleton>(data);
  state = std::make_unique<AnimationState>(data);
  if (!setup.initialSkinName.empty() && !ApplySkinByName(*skeleton, nullptr, setup.initialSkinName))
    std::fprintf(stderr, "%s '%s': rig '%s' has no skin '%s'\n", kind, owner, setup.rig.c_str(),
                 setup.initialSkinName.c_str());
  if (!setup.animationName.empty() && !state->SetAnimation(0, setup.animationName, setup.loop))
    std::fprintf(stderr, "%s '%s': rig '%s' has no animation '%s'\n", kind, owner, setup.rig.c_str(),
                 setup.animationName.c_str());
  return true;
}

}  // namespace rh
