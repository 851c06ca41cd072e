#pragma once
// Puts a skin of the rig on a skeleton the way every ball display does it: a fresh skin
// "new-skin" filled with the named skin's attachments becomes current, the slots go back to
// their setup pose (so nothing of the previous skin stays) and the running animation is
// applied again so the new look shows in the current pose at once.
#include <string>

namespace rh {

class AnimationState;
class Skeleton;

// False, leaving the skeleton as it was, if the rig has no skin of that name.
// `state` may be null (a skeleton without animations).
bool ApplySkinByName(Skeleton& skeleton, AnimationState* state, const std::string& name);

}  // namespace rh
