#pragma once
// The boulder, a chaser: pushed towards the ball along the ground by a force of m_force every
// physics step (its mass, friction and drag set its pace; level with the ball it pushes right).
// The ball coming into its zone (a trigger child) loses m_healthReduce at once, and again every
// m_timeWaitToHit seconds while it stays; leaving stops the count. It never dies. It carries the
// tag "monster-move-ground", the only objects that do: pressure plates, carriers and teleports
// treat it as they treat the ball and boxes; a carrier it rides gives it back with Reset().
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

class ObjectMonsterFollow : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterFollow)

  rh::Ref<rh::Rigidbody2D> m_rigidbody;  // its own body, found when it starts
  int m_force = 80;
  int m_healthReduce = 20;
  float m_timeWaitToHit = 1;  // seconds between hits while the ball stays in contact
  rh::Ref<rh::Transform> parent;  // where it lived when it started: its home parent
  rh::RoutineHandle m_timer;      // the running repeat hit, if any
  rh::Ref<rh::Transform> m_player;  // the ball, found when it starts
  rh::Vec3 m_scale{1, 1, 1};        // its local scale when it started

  // Back under `parent` where it stands now, at its own scale, interpolated again.
  void Reset();
  rh::Routine ReduceHealth();

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;
  void OnTriggerStay2D(rh::Collider2D* other) override;
  void OnTriggerExit2D(rh::Collider2D* other) override;
};
