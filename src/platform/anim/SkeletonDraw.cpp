/*
 * Flattens a posed skeleton into quads by combining each slot's attachment with its bone's world
 * matrix and multiplying the three colours.
 */
#include "platform/anim/SkeletonDraw.h"

#include "platform/anim/Skeleton.h"

namespace rh {

void CollectDraws(const Skeleton& skeleton, std::vector<SkeletonDrawItem>& out) {
  out.clear();
  const auto& slots = skeleton.slots();
  const auto& bones = skeleton.bones();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Slot& slot = slots[i];
    const RegionAttachment* a = slot.attachment;
    if (!a) continue;
    const Color color = skeleton.color * slot.color * a->color;
    if (color.a <= 0.0f) continue;
    const Bone& bone = bones[static_cast<std::size_t>(slot.data->bone)];
    // The sprite is a view of the attachment's string, not a copy.
    out.push_back({a->sprite, bone.world * a->local, color, static_cast<int>(i)});
  }
}

}  // namespace rh
