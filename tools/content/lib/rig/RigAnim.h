#pragma once
// Reads the animation file of a rig source (docs/formats/rig-source.md), a line-based text:
//
//   curve pop 0.2 0.6 0.35 1
//   events attackready
//   anim attack duration 0.8
//     bone arm   turn ease-in-out @0 0 @0.3 -40 pop @0.8 0
//     slot face  show @0 face-angry @0.6 face
//     event @0.3 attackready
//
// and checks every name against the rig's drawing. Gives the rig format's "animations"
// object, the rig's event names and which animations are meant to loop.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lib/rig/RigSvg.h"

namespace rhtool::rig {

struct RigAnimations {
  nlohmann::ordered_json animations = nlohmann::ordered_json::object();
  std::vector<std::string> events;
  struct Loop {
    std::string animation;
    int line = 0;
  };
  std::vector<Loop> loops;  // animations marked `loop`, to be checked for a seamless wrap
};

// False with one `error` line ("<file>:<line>: ...") on a fault.
bool ReadRigAnim(const std::string& text, const std::string& file, const RigSkeleton& skeleton, RigAnimations& out,
                 std::string& error);

}  // namespace rhtool::rig
