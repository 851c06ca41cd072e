#pragma once
// Settings and queries of the 2D physics world.
//
// Query rules:
// - A ray does NOT report a shape that contains its origin (it reports what lies beyond).
// - A circle cast DOES report shapes that already overlap the circle at its start, with
//   distance 0 (the ball's ground test relies on it).
// - Triggers are reported by every query while queriesHitTriggers is true (the default);
//   leave a trigger's layer out of the mask to skip it.
// - A distance of kInfinity (the default) is taken as kMaxQueryDistance.
// - "First" hits are the nearest; among equally near ones, the collider created first.
// Every query first brings the world up to date with the transforms (PhysicsWorld::Sync).
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace rh {

class Collider2D;

class Physics2D {
 public:
  static constexpr float kMaxQueryDistance = 100000.0f;

  // Makes sure the physics step runs in the engine (colliders and bodies call it).
  static void EnsureInstalled();

  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  static inline bool queriesHitTriggers = true;

  // Collision matrix between layers (all pairs collide until told otherwise).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static void IgnoreLayerCollision(const std::string& layerA, const std::string& layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Every pair collides again.
  static void ResetCollisionMatrix();

  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, LayerMask mask = kAllLayers);
  // All hits along the ray, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              LayerMask mask = kAllLayers);
  // A ray from the node's world position along one of its own axes: `localDirection` is
  // turned with the node (its rotation; scale plays no part), so {0, -1} is the node's own down
  // however it is tilted. Null `from` hits nothing.
  //   RaycastHit2D floor = Physics2D::RaycastAlong(head->transform(), {0, -1}, kInfinity, m_layer);
  //   if (floor) m_endPos = floor.point;   // else: no floor below, the mace stays
  static RaycastHit2D RaycastAlong(const Transform* from, Vec2 localDirection, float distance = kInfinity,
                                   LayerMask mask = kAllLayers);
  static RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask mask = kAllLayers);
  static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                                 LayerMask mask = kAllLayers);

  static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers);
  static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = kAllLayers);
  static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask = kAllLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                LayerMask mask = kAllLayers);
  // Colliders overlapping `collider` now (those on its own body excluded); returns the count.
  static int OverlapCollider(const Collider2D* collider, LayerMask mask, std::vector<Collider2D*>& results);

  // Places every body whose transform moved (queries do this themselves).
  static void SyncTransforms();
};

}  // namespace rh
