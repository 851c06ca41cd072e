#pragma once
// A node that follows one bone of a skeleton: after every update the node is put where the
// bone is and turned with it, so what hangs on the node (a collider, a hand point, a picture)
// moves with the animation. Colliders on the node join the nearest body above it, like any
// child collider, and take the new place at the next physics step.
//
//   boss          SkeletonAnimation "boss3", Rigidbody2D (kinematic), its body trigger
//   └─ spike-1    BoneFollower {boneName "spike1"}, BoxCollider2D, the spike's component
//
// In content: {"type": "BoneFollower", "boneName": "hand-left"}, optionally with
// "skeleton": {"ref": "..."}; without it the nearest SkeletonAnimation above the node is
// followed. Put followers directly under the skeleton's object: they are then placed in its
// space, so mirroring that object (a negative x scale) mirrors them with the picture. Deeper
// followers are placed through their parent's inverse (position and turn only).
// The node is placed before the default late updates (ExecutionOrder::kBoneFollowers), as
// soon as it is enabled, and whenever Follow() is called. A bone the rig does not have is
// reported once on standard error, and the node then stays where it is (as it does while
// boneName is empty).
#include <string>

#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"

namespace rh {

class BoneFollower final : public Component {
 public:
  RH_COMPONENT_TYPE(BoneFollower)

  Ref<SkeletonAnimation> skeleton;  // empty: the nearest one on an ancestor
  std::string boneName;
  bool followRotation = true;       // off: only the position follows

  // Places the node on the bone now; false when there is no skeleton or no such bone.
  bool Follow();
  // The skeleton followed: `skeleton`, else the nearest one above the node.
  SkeletonAnimation* source() const;

  int executionOrder() const override { return ExecutionOrder::kBoneFollowers; }
  void OnEnable() override;
  void LateUpdate() override;

 private:
  // The missing bone last reported, and on which skeleton.
  const Skeleton* reportedFor_ = nullptr;
  std::string reportedBone_;
};

}  // namespace rh
