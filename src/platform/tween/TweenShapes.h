#pragma once
// The motion shapes of jumps, shakes and punches, as pure functions of progress.
#include <vector>

#include "platform/math/Math.h"
#include "platform/tween/TweenRandom.h"

namespace rh {

// Straight travel from `start` to `end` plus a parabolic lift along +y that peaks at `power`
// in the middle of each of `jumps` hops and is back at 0 at every hop's end.
Vec3 JumpAt(Vec3 start, Vec3 end, float power, int jumps, float progress);

// Offsets of a shake: 0, then one point per vibration, then 0 again, visited at equal time
// steps. `vibrato` is vibrations per second (at least one in all); each vibration turns
// roughly back on the previous one, off by up to `randomness` degrees. `flat` shakes one
// axis only (a float shake, using strength.x).
std::vector<Vec3> ShakeOffsets(TweenRandom& random, float duration, Vec3 strength, int vibrato,
                               float randomness, bool fadeOut, bool flat);

// Offsets of a punch: `punch`, then back past 0 by `elasticity` of it, dying away to 0.
std::vector<Vec3> PunchOffsets(Vec3 punch, float duration, int vibrato, float elasticity);

// Point on the polyline `offsets` at `progress`, each segment taking the same time.
Vec3 AlongOffsets(const std::vector<Vec3>& offsets, float progress);

}  // namespace rh
