/*
 * Walks a level's object tree from the root down and adds one error line for each monster rule an
 * object breaks. CheckMonsters builds a reporter that captures the file name, the level root and
 * the error list, then hands it to helper templates that each test one component type. A problem
 * does not end the walk, so one object can yield several lines. The level itself is only read.
 */
#include "enemies/monsters/MonsterRules.h"

#include <functional>

#include "core/GameConstant.h"
#include "enemies/monsters/ObjectMonsterFireBullet.h"
#include "enemies/monsters/ObjectMonsterFireTop.h"
#include "enemies/monsters/ObjectMonsterFly1Child.h"
#include "enemies/monsters/ObjectMonsterFly2.h"
#include "enemies/monsters/ObjectMonsterFly3Child.h"
#include "enemies/monsters/ObjectMonsterFollow.h"
#include "enemies/monsters/ObjectMonsterMoveFlatChild.h"
#include "enemies/monsters/ObjectMonsterMoveUpDownChild.h"
#include "objects/LevelChecks.h"
#include "platform/scene/GameObject.h"

RH_LEVEL_CHECK(CheckMonsters);

namespace {

using Problem = std::function<void(const rh::GameObject&, const std::string&)>;

template <class Flier>
void CheckPath(const rh::GameObject& g, const Problem& problem) {
  // An object without the component passes silently. A flier with one point is reported with
  // "m_path has 1", an empty path with 0.
  if (const Flier* flier = g.GetComponent<Flier>(); flier && flier->m_path.size() < 2)
    problem(g, std::string(Flier::kTypeName) + " has no path: draw it as a polyline of two points or more (m_path has " +
                   std::to_string(flier->m_path.size()) + ")");
}

// Searches with the same FindOwnerAbove that the zone calls in Awake, so the check and the running
// game agree on the owner. The search begins at the parent: a monster on the zone's own object
// does not count.
template <class Zone>
void CheckOwner(const rh::GameObject& g, const Problem& problem) {
  using Owner = typename Zone::OwnerType;
  if (g.GetComponent<Zone>() && !FindOwnerAbove<Owner>(g))
    problem(g, std::string(Zone::kTypeName) + " has no " + Owner::kTypeName +
                   " above it: put the zone under its monster, or it never hurts nor kills");
}

}  // namespace

void CheckMonsters(const rh::GameObject& level, const std::string& /*levelName*/, const std::string& file,
                   std::vector<std::string>& errors) {
  const Problem problem = [&](const rh::GameObject& g, const std::string& what) {
    errors.push_back(file + ": object '" + ObjectPath(g, level) + "': " + what);
  };
  // A std::function rather than auto, because the lambda has to name itself to descend into the
  // children.
  std::function<void(const rh::GameObject&)> walk = [&](const rh::GameObject& g) {
    CheckPath<ObjectMonsterFly1>(g, problem);
    CheckPath<ObjectMonsterFly2>(g, problem);
    CheckPath<ObjectMonsterFly3>(g, problem);
    CheckOwner<ObjectMonsterMoveFlatChild>(g, problem);
    CheckOwner<ObjectMonsterMoveUpDownChild>(g, problem);
    CheckOwner<ObjectMonsterFly1Child>(g, problem);
    CheckOwner<ObjectMonsterFly3Child>(g, problem);
    CheckOwner<ObjectMonsterFireTop>(g, problem);
    // One missing point is enough to report: Init then has no direction to compute and the bullet
    // stays where it starts.
    if (const auto* bullet = g.GetComponent<ObjectMonsterFireBullet>();
        bullet && (!bullet->m_shootPoint || !bullet->m_startShootPoint))
      problem(g, "ObjectMonsterFireBullet needs m_shootPoint and m_startShootPoint (nodes of its shooter: it starts at the "
                 "first and flies away from the second)");
    // Tag and component must imply each other, so at most one of the two reports below applies to
    // an object.
    const bool chaser = g.GetComponent<ObjectMonsterFollow>() != nullptr;
    const bool tagged = g.tag() == GameConstant::TAG_MONSTER_MOVE_GROUND;
    if (tagged && !chaser)
      problem(g, std::string("only a chaser (ObjectMonsterFollow) may carry the tag \"") +
                     GameConstant::TAG_MONSTER_MOVE_GROUND + "\": a pressure plate would count this object as standing on it");
    if (chaser && !tagged)
      problem(g, std::string("ObjectMonsterFollow must be tagged \"") + GameConstant::TAG_MONSTER_MOVE_GROUND +
                     "\" (it is tagged \"" + g.tag() + "\"): plates, carriers and teleports know it by that tag");
    for (const auto& child : g.children()) walk(*child);
  };
  walk(level);
}
