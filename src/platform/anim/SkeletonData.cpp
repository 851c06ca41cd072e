/*
 * Looks up parts of a rig by exact name with linear scans that return the first match. Bones,
 * slots and events give an index, which timelines and skeletons store in place of the name; skins
 * and animations give a pointer, null when absent.
 */
#include "platform/anim/SkeletonData.h"

namespace rh {

namespace {
template <class T, class Name>
int IndexByName(const std::vector<T>& items, const std::string& name, Name nameOf) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (nameOf(items[i]) == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

int SkeletonData::FindBone(const std::string& boneName) const {
  return IndexByName(bones, boneName, [](const BoneData& b) -> const std::string& { return b.name; });
}

int SkeletonData::FindSlot(const std::string& slotName) const {
  return IndexByName(slots, slotName, [](const SlotData& s) -> const std::string& { return s.name; });
}

int SkeletonData::FindEvent(const std::string& eventName) const {
  return IndexByName(events, eventName, [](const std::string& e) -> const std::string& { return e; });
}

std::shared_ptr<const Skin> SkeletonData::FindSkin(const std::string& skinName) const {
  for (const auto& s : skins)
    if (s->name() == skinName) return s;
  return nullptr;
}

// The pointer refers to an element of `animations`, so it is valid only while that vector is
// neither changed nor destroyed.
const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
  for (const auto& a : animations)
    if (a.name == animationName) return &a;
  return nullptr;
}

}  // namespace rh
