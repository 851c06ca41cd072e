#pragma once
// What a level must give its carriers and teleports: an island its route, a cable car a rail it
// can travel, an elevator a shaft to travel in, a teleport a partner on one of its keys. One line
// per problem, naming the file and the object.
#include <string>
#include <vector>

namespace rh {
class GameObject;
}

void CheckTransport(const rh::GameObject& level, const std::string& fileName, std::vector<std::string>& errors);
