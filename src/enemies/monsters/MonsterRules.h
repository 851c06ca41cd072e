#pragma once
// What a level must give its monsters, checked by `rollhome-content check` (one line per
// problem, naming the file and the object):
// - a path flier (ObjectMonsterFly1, ObjectMonsterFly2, ObjectMonsterFly3) a path: a polyline
//   of two points or more;
// - every hurting or stomp zone a monster of its kind above it (on its parent or further up);
// - every bullet its two shoot points;
// - the tag "monster-move-ground" to the chasers (ObjectMonsterFollow) and to nothing else: a
//   pressure plate counts whatever carries it as a body standing on it, so ground with that tag
//   would hold a plate down for good.
#include <string>
#include <vector>

namespace rh {
class GameObject;
}

void CheckMonsters(const rh::GameObject& level, const std::string& levelName, const std::string& fileName,
                   std::vector<std::string>& errors);
