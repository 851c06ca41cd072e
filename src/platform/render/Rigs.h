#pragma once
// Loaded skeletal rigs by name, the way atlases are loaded: one "<name>.rig.json" file per
// rig (format in docs/formats/rig.md). Load them before building scenes that name them.
#include <memory>
#include <string>

#include "platform/anim/SkeletonData.h"

namespace rh {

class Rigs {
 public:
  // Returns "" or one line naming the rig and the fault; a faulty rig is not registered.
  static std::string Load(const std::string& name, const std::string& jsonText);
  static std::string LoadFile(const std::string& path);
  // Every "*.rig.json" of a folder; stops at the first fault.
  static std::string LoadDirectory(const std::string& dir);
  static std::shared_ptr<const SkeletonData> Find(const std::string& name);
  static void Clear();
};

}  // namespace rh
