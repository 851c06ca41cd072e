/*
 * Poses one instance of a shared rig: local bone values and slot states are set from the setup
 * pose or changed by callers, then UpdateWorldTransform combines them into world matrices. Bones
 * and slots sit at the same indices as in SkeletonData, so an index found there is valid here too.
 * World matrices are not refreshed by pose or flip changes; call UpdateWorldTransform after them
 * and before reading positions or drawing.
 */
#include "platform/anim/Skeleton.h"

#include <utility>

namespace rh {

void Bone::SetToSetupPose() {
  x = data->x;
  y = data->y;
  rotation = data->rotation;
  scaleX = data->scaleX;
  scaleY = data->scaleY;
}

// `data` must not be null. Bones and slots keep raw pointers into it, which stay valid because
// data_ shares ownership.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->bones.size());
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    bones_[i].data = &data_->bones[i];
    bones_[i].parent = data_->bones[i].parent;
  }
  slots_.resize(data_->slots.size());
  for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
  const int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

const Bone* Skeleton::FindBone(const std::string& name) const {
  const int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
  const int i = data_->FindSlot(name);
  return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
  if (skin) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      Slot& slot = slots_[i];
      const int index = static_cast<int>(i);
      if (skin_) {
        // Comparing pointers, not just names, shows whether the attachment really came from the
        // old skin. One borrowed from the default skin is left alone, even if the new skin has the
        // same name.
        if (slot.attachment && skin_->GetAttachment(index, slot.attachment->name) == slot.attachment)
          if (const RegionAttachment* a = skin->GetAttachment(index, slot.attachment->name))
            slot.attachment = a;
      } else if (!slot.data->attachment.empty()) {
        if (const RegionAttachment* a = skin->GetAttachment(index, slot.data->attachment))
          slot.attachment = a;
      }
    }
  }
  // Assigned last because the loop still needs the old skin. A null skin skips the loop, so slots
  // keep what they show.
  skin_ = std::move(skin);
}

bool Skeleton::SetSkin(const std::string& skinName) {
  auto skin = data_->FindSkin(skinName);
  if (!skin) return false;
  SetSkin(std::move(skin));
  return true;
}

const RegionAttachment* Skeleton::GetAttachment(int slotIndex, const std::string& name) const {
  if (skin_)
    if (const RegionAttachment* a = skin_->GetAttachment(slotIndex, name)) return a;
  if (data_->defaultSkin) return data_->defaultSkin->GetAttachment(slotIndex, name);
  return nullptr;
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
  const int index = data_->FindSlot(slotName);
  if (index < 0) return false;
  Slot& slot = slots_[static_cast<std::size_t>(index)];
  if (attachmentName.empty()) {
    slot.attachment = nullptr;
    return true;
  }
  const RegionAttachment* a = GetAttachment(index, attachmentName);
  // An unknown name leaves the slot showing what it had.
  if (!a) return false;
  slot.attachment = a;
  return true;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) b.SetToSetupPose();
}

// The lookup goes through the current skin, so the result depends on which skin is set, and a name
// found in neither skin empties the slot.
void Skeleton::SetSlotsToSetupPose() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    slot.color = slot.data->color;
    slot.attachment = slot.data->attachment.empty()
                          ? nullptr
                          : GetAttachment(static_cast<int>(i), slot.data->attachment);
  }
}

void Skeleton::UpdateWorldTransform(const Mat2D& root) {
  // The flip sits inside the root transform, so it mirrors the skeleton about its own origin and
  // not the root's placement: with flipX, a top bone at x = 10 lands at -10 before the root is
  // applied.
  const Mat2D top = root * Mat2D{flipX_ ? -1.0f : 1.0f, 0, 0, flipY_ ? -1.0f : 1.0f, 0, 0};
  for (Bone& b : bones_) {
    const Mat2D local = Mat2D::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
    // Parents come before their children, so the parent's world matrix is already up to date here.
    const Mat2D& parent = b.parent < 0 ? top : bones_[static_cast<std::size_t>(b.parent)].world;
    b.world = parent * local;
  }
}

}  // namespace rh
