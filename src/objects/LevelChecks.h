#pragma once
// Checks of a built level added by the layers above the level objects (enemies, bosses). Each
// appends one line per problem, naming the file and the object by its path in the level
// (ObjectPath). A check registers itself once, from its own file:
//   RH_LEVEL_CHECK(CheckMonsters);
// The game's level rules (LevelRules.cpp) run every registered check after their own.
#include <string>
#include <vector>

namespace rh {
class GameObject;
}

using LevelCheck = void (*)(const rh::GameObject& level, const std::string& fileName, std::vector<std::string>& errors);
bool AddLevelCheck(LevelCheck check);
void RunLevelChecks(const rh::GameObject& level, const std::string& fileName, std::vector<std::string>& errors);

// Names from the level down to the object, '/' between them: the instance name for an object of
// the map ("wasp-12"), then the names of its children ("wasp-12/top").
std::string ObjectPath(const rh::GameObject& g, const rh::GameObject& level);

#define RH_LEVEL_CHECK(fn) [[maybe_unused]] static const bool rh_level_check_##fn = AddLevelCheck(&fn)
