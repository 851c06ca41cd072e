#pragma once
// What a boss level must give its boss, checked by `rollhome-content check` (added to the
// level rules at start-up): one line per problem, naming the file and the object.
//   - a level named "boss…" holds exactly one boss, and a level with a boss is such a level's
//     only boss;
//   - the boss's stun marker (m_effectStun) carries its weak spot pointing back at it (the weak
//     spot hides itself after a hit and only the stun marker brings it back);
//   - every trigger in the boss other than its body zone (m_collider) has a body of its own,
//     or the boss would take the ball's entering it for a touch of its body;
//   - health and damage per hit above 0; an offered boost (active) with a ratio of 1 or more;
//   - the second boss's bullet carries ObjectMonsterFireBullet; the third boss carries spikes.
#include <string>
#include <vector>

namespace rh {
class GameObject;
}

void CheckBosses(const rh::GameObject& level, const std::string& levelName, const std::string& fileName,
                 std::vector<std::string>& errors);
