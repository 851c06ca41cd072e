#pragma once
// Reads a rig (docs/formats/rig.md) into SkeletonData. Never throws on bad input: the
// result carries one error line naming the rig and the faulty element.
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/SkeletonData.h"

namespace rh {

struct RigLoadResult {
  std::shared_ptr<const SkeletonData> data;  // null on error
  std::string error;                         // "rig 'ball': slot 'eye' refers to unknown bone 'head'"
  explicit operator bool() const { return data != nullptr; }
};

// `rigName` is used in error messages and becomes SkeletonData::name.
RigLoadResult LoadRig(std::string_view jsonText, const std::string& rigName);

}  // namespace rh
