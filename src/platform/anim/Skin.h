#pragma once
// A skin maps (slot index, attachment name) to an attachment. Attachments belong to the
// SkeletonData they were loaded with; a skin only refers to them, so it must not outlive
// that data.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rh {

struct RegionAttachment;

class Skin {
 public:
  explicit Skin(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // Replaces an existing entry of the same slot and name; a null attachment removes it.
  void SetAttachment(int slotIndex, const std::string& name, const RegionAttachment* attachment);
  const RegionAttachment* GetAttachment(int slotIndex, const std::string& name) const;
  // Copies every attachment of `other` into this skin (other's entries win).
  void AddSkin(const Skin& other);
  std::size_t AttachmentCount() const;

  // Calls fn(slotIndex, name, attachment) for every entry, slot by slot.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (std::size_t s = 0; s < slots_.size(); ++s)
      for (const auto& [name, attachment] : slots_[s]) fn(static_cast<int>(s), name, attachment);
  }

 private:
  std::string name_;
  std::vector<std::unordered_map<std::string, const RegionAttachment*>> slots_;
};

}  // namespace rh
