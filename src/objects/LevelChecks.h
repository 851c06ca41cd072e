#pragma once
// Checks of a built level that layers above the level objects (the enemies) add to the
// game's level rules: each runs after the level objects' own checks and writes one line per
// problem, naming the file and the object.
//
//   [[maybe_unused]] const bool kAdded = AddLevelCheck(&CheckBosses);   // at static start-up
#include <string>
#include <vector>

namespace rh {
class GameObject;
}

using LevelCheck = void (*)(const rh::GameObject& level, const std::string& levelName, const std::string& fileName,
                            std::vector<std::string>& errors);

bool AddLevelCheck(LevelCheck check);
void RunLevelChecks(const rh::GameObject& level, const std::string& levelName, const std::string& fileName,
                    std::vector<std::string>& errors);
