#pragma once
// The content check's rules for the shape of a level: one ball, something the goal counts (a
// star-tagged target) or a boss, borders round the play area with every object inside them,
// outlines (ground, walls, borders) that do not cross themselves and have an area, and a theme
// the game draws.
#include <string>
#include <vector>

namespace rh {
class GameObject;
}

class LevelLayoutRules {
 public:
  // One line per problem of a built level, naming `fileName` and the object; `boss` tells
  // whether the level is a boss fight (whose boss is the counter instead of targets).
  static void Check(const rh::GameObject& level, const std::string& fileName, bool boss, int targets,
                    std::vector<std::string>& errors);
};
