/*
 * Maps a slot index and an attachment name to an attachment, using one map per slot; the pointers
 * are not owned, so the attachments must outlive the skin.
 */
#include "platform/anim/Skin.h"

namespace rh {

void Skin::SetAttachment(int slotIndex, const std::string& name, const RegionAttachment* attachment) {
  if (slotIndex < 0) return;
  const auto s = static_cast<std::size_t>(slotIndex);
  if (!attachment) {
    if (s < slots_.size()) slots_[s].erase(name);
    return;
  }
  // The table grows on demand, so it may be shorter than the rig's slot list; GetAttachment treats
  // indices past the end as absent.
  if (s >= slots_.size()) slots_.resize(s + 1);
  slots_[s][name] = attachment;
}

const RegionAttachment* Skin::GetAttachment(int slotIndex, const std::string& name) const {
  if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= slots_.size()) return nullptr;
  const auto& map = slots_[static_cast<std::size_t>(slotIndex)];
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second;
}

// Entries of `other` replace those with the same slot and name.
void Skin::AddSkin(const Skin& other) {
  other.ForEach([this](int slot, const std::string& name, const RegionAttachment* a) {
    SetAttachment(slot, name, a);
  });
}

std::size_t Skin::AttachmentCount() const {
  std::size_t n = 0;
  for (const auto& m : slots_) n += m.size();
  return n;
}

}  // namespace rh
