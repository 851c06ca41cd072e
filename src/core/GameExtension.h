#pragma once
// Puts a skin number on a ball skeleton (in the world or in the interface): a new skin made
// of that skin's attachments, slots back to the setup pose, the running animation applied
// again so the new look shows in the current pose at once.
#include <string>

namespace rh {
class SkeletonAnimation;
class SkeletonGraphic;
}  // namespace rh

class GameExtension {
 public:
  // False (nothing changed) when the rig has no skin of that name.
  static bool SetSkin(rh::SkeletonAnimation* skeleton, const std::string& skinName);
  static bool SetSkin(rh::SkeletonGraphic* skeleton, const std::string& skinName);
};
