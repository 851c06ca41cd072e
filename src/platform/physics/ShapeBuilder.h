#pragma once
// Turns a ShapeGeometry into Box2D fixtures on a body, refusing anything Box2D would assert
// on (too small, no area, not finite): such pieces simply get no fixture.
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/ShapeGeometry.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;
class b2PolygonShape;

namespace rh {

// Appends the fixtures made from `g` (in the body's space) to `out`.
void BuildFixtures(b2Body* body, const ShapeGeometry& g, const b2FixtureDef& proto, std::vector<b2Fixture*>& out);

// A convex polygon Box2D accepts, or false. `points` may be in any order.
bool MakeConvexPolygon(const Vec2* points, int count, float rounding, b2PolygonShape& out);

// The world box around a geometry given in world space (zero-sized at `fallback` when empty).
Bounds2D GeometryBounds(const ShapeGeometry& g, Vec2 fallback);

// Below this a circle radius or an edge is too small to simulate.
constexpr float kMinShapeSize = 0.0025f;

}  // namespace rh
