#pragma once
// Box2D 2.4 makes no contact unless one of the two bodies is dynamic. Our bullets, stones,
// mace heads, saw blades and tweened platforms are kinematic bodies or static colliders moved
// by their transforms, and they must still meet static ground, walls and sensors. So after
// each step every "moving" non-dynamic collider (on a kinematic body, or on a static body its
// transform has moved) is tested against the other non-dynamic colliders it overlaps:
// triggers by overlap, solids by their contact manifold. The touches join Box2D's own, so they
// are reported as trigger or collision enter / stay / exit like any other; solids get no
// response. Static colliders that never move are not tested against each other.
namespace rh {

class PhysicsWorld;

class StaticOverlaps {
 public:
  static void Collect(PhysicsWorld& world);
};

}  // namespace rh
