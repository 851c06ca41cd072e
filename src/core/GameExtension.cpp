/*
 * Applies a named skin to a skeleton, with the same steps for world and interface skeletons. The
 * animation state goes along with the skeleton so that the current pose can be applied again.
 */
#include "core/GameExtension.h"

#include <cstdio>

#include "platform/anim/SkinApply.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/SkeletonGraphic.h"

bool GameExtension::SetSkin(rh::SkeletonAnimation* skeleton, const std::string& skinName) {
  // A null component or one without a skeleton yet also gives false, but without a message; only a
  // missing skin is reported as a content error.
  if (!skeleton || !skeleton->skeleton()) return false;
  if (!rh::ApplySkinByName(*skeleton->skeleton(), skeleton->animationState(), skinName)) {
    std::fprintf(stderr, "content error: rig '%s' has no skin '%s'\n", skeleton->rig.c_str(), skinName.c_str());
    return false;
  }
  return true;
}

bool GameExtension::SetSkin(rh::SkeletonGraphic* skeleton, const std::string& skinName) {
  if (!skeleton || !skeleton->skeleton()) return false;
  if (!rh::ApplySkinByName(*skeleton->skeleton(), skeleton->animationState(), skinName)) {
    std::fprintf(stderr, "content error: rig '%s' has no skin '%s'\n", skeleton->rig.c_str(), skinName.c_str());
    return false;
  }
  return true;
}
