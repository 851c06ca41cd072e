/*
 * Checks a level's object tree for transport objects that could not work and adds a readable
 * message to errors for each problem. A recursive walk tests islands, cars, elevators and clouds
 * where it meets them but only collects the teleports, which are compared with one another once
 * the whole level is known. The level is not changed, and earlier entries in errors stay.
 */
#include "objects/TransportRules.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "objects/LevelChecks.h"
#include "objects/ObjectCar.h"
#include "objects/ObjectCloud.h"
#include "objects/ObjectElevator.h"
#include "objects/ObjectIsland.h"
#include "objects/ObjectTeleport.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"

namespace {

// Short form for messages: %g prints 1.5 as 1.5, where std::to_string would give 1.500000.
std::string Fmt(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

}  // namespace

void CheckTransport(const rh::GameObject& level, const std::string& file, std::vector<std::string>& errors) {
  std::vector<const ObjectTeleport*> teleports;
  auto problem = [&](const rh::GameObject& g, const std::string& what) {
    errors.push_back(file + ": object '" + ObjectPath(g, level) + "': " + what);
  };
  std::function<void(const rh::GameObject&)> walk = [&](const rh::GameObject& g) {
    if (const auto* island = g.GetComponent<ObjectIsland>(); island && island->m_path.size() < 2)
      problem(g, "ObjectIsland has no route: draw it as a polyline of two points or more (m_path has " +
                     std::to_string(island->m_path.size()) + ")");
    if (const auto* car = g.GetComponent<ObjectCar>()) {
      const rh::Vec2 d = car->m_endPoint - car->m_startPoint;
      const float length = std::hypot(d.x, d.y);
      // The rail is the straight distance between the end points: from (0, 0) to (3, 4) it is 5.
      // One exactly as long as the cabin is refused too, as it leaves no room to move.
      if (length <= ObjectCar::CABIN_LENGTH)
        problem(g, "ObjectCar has no rail to travel: draw it as a polyline or rectangle longer than " +
                       Fmt(ObjectCar::CABIN_LENGTH) + " (the rail is " + Fmt(length) + " long)");
    }
    if (const auto* elevator = g.GetComponent<ObjectElevator>()) {
      if (elevator->GetDistanceMove() <= 0)
        problem(g, "ObjectElevator has no shaft to travel: m_height must be more than 1.1 (it is " +
                       Fmt(elevator->m_height) + ")");
      // Written as a negation so that NaN is reported as well as zero and negative times.
      if (!(elevator->m_time > 0)) problem(g, "ObjectElevator.m_time must be more than 0 (it is " + Fmt(elevator->m_time) + ")");
    }
    if (g.GetComponent<ObjectCloud>() && (!g.GetComponent<rh::BoxCollider2D>() || !g.GetComponent<rh::SkeletonAnimation>()))
      problem(g, "ObjectCloud needs a BoxCollider2D and a SkeletonAnimation of its own, on its object");
    if (const auto* teleport = g.GetComponent<ObjectTeleport>()) teleports.push_back(teleport);
    for (const auto& child : g.children()) walk(*child);
  };
  walk(level);
  // A teleport sends to the teleports whose private key is its public key, and receives from
  // those whose public key is its private key; one that does neither leads nowhere.
  for (const ObjectTeleport* t : teleports) {
    bool linked = false;
    // One direction is enough: if A's public key is B's private key, both count as linked, even
    // when nothing sends back to A. A teleport whose own two keys match does not link to itself.
    for (const ObjectTeleport* other : teleports)
      if (other != t && (other->m_privateKey == t->m_publicKey || other->m_publicKey == t->m_privateKey)) linked = true;
    if (!linked)
      problem(*t->gameObject(), "ObjectTeleport has no partner: no other teleport has the private key \"" + t->m_publicKey +
                                    "\" (its public key) or the public key \"" + t->m_privateKey + "\" (its private key)");
  }
}
