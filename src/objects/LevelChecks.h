#pragma once
// Checks of a built level that layers above the level objects (monsters, bosses) add to the
// game's level rules: each runs after the level objects' own checks and appends one line per
// problem, naming the file and the object by its path in the level (ObjectPath). A check
// registers itself once, from its own file:
//   RH_LEVEL_CHECK(CheckMonsters);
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

// Names from the level's root down to the object, '/' between them, as every level check names
// objects: "level-9/wasp-12", "level-9/wasp-12/top".
std::string ObjectPath(const rh::GameObject& g, const rh::GameObject& level);

#define RH_LEVEL_CHECK(fn) [[maybe_unused]] static const bool rh_level_check_##fn = AddLevelCheck(&fn)
