/*
 * Fills a new skin from the named one rather than making the rig's own skin object current.
 */
#include "platform/anim/SkinApply.h"

#include <memory>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"

namespace rh {

bool ApplySkinByName(Skeleton& skeleton, AnimationState* state, const std::string& name) {
  const auto source = skeleton.data().FindSkin(name);
  if (!source) return false;
  auto skin = std::make_shared<Skin>("new-skin");
  skin->AddSkin(*source);
  skeleton.SetSkin(std::move(skin));
  // This comes before Apply, since resetting afterwards could undo slot values the animation sets.
  skeleton.SetSlotsToSetupPose();
  if (state) state->Apply(skeleton);
  return true;
}

}  // namespace rh
