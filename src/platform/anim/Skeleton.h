#pragma once
// One posed instance of a rig: bone local poses and world transforms, slot states, the
// current skin. Cheap to create; the SkeletonData is shared.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/SkeletonData.h"
#include "platform/math/Math.h"

namespace rh {

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  // Local pose, in the parent's space.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  // Bone space → skeleton space (root transform and flip included), set by
  // Skeleton::UpdateWorldTransform.
  Mat2D world;

  void SetToSetupPose();
  Vec2 WorldPosition() const { return {world.tx, world.ty}; }
  // Direction of the bone's x axis in world space, degrees.
  float WorldRotation() const { return std::atan2(world.b, world.a) * kRad2Deg; }
  Vec2 LocalToWorld(Vec2 p) const { return world.Apply(p); }
};

struct Slot {
  const SlotData* data = nullptr;
  Color color;
  const RegionAttachment* attachment = nullptr;  // null: nothing drawn
};

class Skeleton {
 public:
  // Starts in the setup pose with no skin set (attachments come from the "default" skin).
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  Bone* FindBone(const std::string& name);
  const Bone* FindBone(const std::string& name) const;
  Slot* FindSlot(const std::string& name);

  // Switching skins swaps, slot by slot, an attachment that came from the old skin for the
  // new skin's attachment of the same name. Without an old skin, the slots take the new
  // skin's setup attachments. Attachments the new skin lacks stay until the slots are reset.
  void SetSkin(std::shared_ptr<const Skin> skin);
  bool SetSkin(const std::string& skinName);  // false (nothing changes) if the rig has none
  const Skin* skin() const { return skin_.get(); }

  // The current skin's attachment, else the "default" skin's, else null.
  const RegionAttachment* GetAttachment(int slotIndex, const std::string& name) const;
  // Shows `attachmentName` (looked up as above) in the slot; an empty name empties it.
  // False if the slot does not exist or the attachment is not found.
  bool SetAttachment(const std::string& slotName, const std::string& attachmentName);

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();

  // World transforms of every bone: root × flip × parent chain × local pose.
  void UpdateWorldTransform(const Mat2D& root = Mat2D{});

  void SetFlip(bool flipX, bool flipY) { flipX_ = flipX; flipY_ = flipY; }
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }

  Color color;  // tints every slot

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<const Skin> skin_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  bool flipX_ = false, flipY_ = false;
};

}  // namespace rh
