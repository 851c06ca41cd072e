/*
 * Copies a named bone's pose onto its node's transform, looking up skeleton and bone afresh on
 * each pass, so a changed field takes effect at the next one.
 */
#include "platform/render/BoneFollower.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

namespace rh {

RH_REGISTER_COMPONENT(BoneFollower, RH_FIELD(skeleton), RH_FIELD(boneName), RH_FIELD(followRotation));

SkeletonAnimation* BoneFollower::source() const {
  if (SkeletonAnimation* s = skeleton.get()) return s;
  // Starting at the parent passes over a SkeletonAnimation on this same node.
  const GameObject* parent = gameObject() ? gameObject()->parentObject() : nullptr;
  return parent ? parent->GetComponentInParent<SkeletonAnimation>() : nullptr;
}

bool BoneFollower::Follow() {
  SkeletonAnimation* anim = source();
  const Skeleton* skel = anim ? anim->skeleton() : nullptr;
  if (!skel || boneName.empty()) return false;  // not set up yet
  const Bone* bone = skel->FindBone(boneName);
  if (!bone) {
    // Without this check a missing bone would print on every late update.
    if (reportedFor_ != skel || reportedBone_ != boneName) {
      std::fprintf(stderr, "BoneFollower '%s': rig '%s' has no bone '%s'\n", gameObject()->name().c_str(),
                   anim->rig.c_str(), boneName.c_str());
      reportedFor_ = skel;
      reportedBone_ = boneName;
    }
    return false;
  }
  Transform* t = transform();
  const Transform* parent = t->parent();
  // The bone's pose in the skeleton object's space, brought into the node's parent space.
  Mat2D local = bone->world;
  // Directly under the skeleton the two matrices would cancel out. Otherwise, with no turn or
  // scale, parent x 2, skeleton x 5 and bone x 1 give 5 + 1 - 2 = 4.
  if (parent != anim->transform()) {
    const Mat2D parentWorld = parent ? parent->worldMatrix() : Mat2D{};
    local = parentWorld.Inverse() * anim->transform()->worldMatrix() * bone->world;
  }
  const Vec3 p = t->localPosition();
  if (p.x != local.tx || p.y != local.ty) t->SetLocalPosition({local.tx, local.ty, p.z});
  if (followRotation) {
    // Only the direction of (a, b) counts, not its length: (0, 2) gives 90 degrees.
    const float turn = std::atan2(local.b, local.a) * kRad2Deg;
    if (turn != t->localRotation()) t->SetLocalRotation(turn);
  }
  return true;
}

void BoneFollower::OnEnable() { Follow(); }
void BoneFollower::LateUpdate() { Follow(); }

}  // namespace rh
