#pragma once
// The shooters' bullet (tag "bullet", a trigger on a kinematic body). It flies in a straight line
// at m_bulletSpeed: its position is computed every frame from the time since its flight began,
// never accumulated. The ball it meets loses m_damage; it bursts on the ball and on whatever is
// tagged "ground", "wall" or "object-box", and passes through everything else (monsters, coins).
// Bursting, it stops, ignores every further contact and plays "fx_enemi"; it is destroyed when
// that completes. It has no lifetime: a bullet that meets nothing flies on for ever, and lives on
// after its shooter dies.
//
// Shooting one (the shooters and the second boss): a copy of the shooter's bullet under the
// shooter's parent, armed, then activated:
//   ObjectMonsterFireBullet::Fire(m_bullet, transform()->parent(), m_damage, m_bulletSpeed, m_bulletForce);
// The bullet's shoot points are nodes of the shooter (m_startShootPoint behind m_shootPoint): it
// starts at m_shootPoint and flies away from m_startShootPoint.
//
// Directions are stored as (dx, −dy) of the unit flight direction, as teleports hand them over
// (Reset). Bullets stay cheap however many a shooter fires into open space: one that has flown
// beyond every collider of the level on a course away from them (it can never meet anything
// again) is parked: it keeps existing, but is no longer moved, drawn or simulated.
#include <optional>

#include "objects/Projectile.h"
#include "platform/math/Math.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

class ObjectMonsterFireBullet : public rh::Component, public Projectile {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterFireBullet)

  rh::Ref<rh::Transform> m_shootPoint;       // where it starts
  rh::Ref<rh::Transform> m_startShootPoint;  // behind it: the flight runs from here to m_shootPoint
  rh::Ref<rh::SkeletonAnimation> m_animation;  // "bullet" while flying, "fx_enemi" when bursting
  bool m_dead = false;
  double m_startTime = 0;  // game time when the current straight flight began
  int m_damage = 20;
  float m_bulletSpeed = 5;
  rh::Vec2 m_direction{0, 0};  // (dx, -dy) of the unit flight direction
  rh::Vec3 m_startPos{0, 0, 0};

  // How far beyond the level's colliders a bullet may fly before it is parked.
  static constexpr float PARK_MARGIN = 10;

  // A copy of `bullet` under `parent` (its local placement as authored), Init(damage, speed) and
  // then activated; with `force`, its radial force field gets that strength. Null when `bullet`
  // makes nothing or carries no bullet.
  static ObjectMonsterFireBullet* Fire(const rh::TemplateRef& bullet, rh::Transform* parent, int damage, float speed,
                                       std::optional<float> force = std::nullopt);

  // Arms a fresh bullet: at m_shootPoint, flying away from m_startShootPoint from now on.
  void Init(int damage, float bulletSpeed);
  // A new straight flight from where it is now, in `direction` (given as (dx, -dy)), at the same
  // speed, timed from now.
  void Reset(rh::Vec2 direction) override;
  // Bursts: "object-bullet" at it, stopped, "fx_enemi", then gone.
  void StartDestroy();
  // Beyond everything it could meet, on a course away from it: kept, but no longer moved.
  bool parked() const { return parked_; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;

 private:
  void Park();
  bool parked_ = false;
};
