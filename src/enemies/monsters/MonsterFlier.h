#pragma once
// What the three path fliers share (ObjectMonsterFly1, ObjectMonsterFly2, ObjectMonsterFly3):
// the flight along m_path and back, m_moveTime seconds for the whole path at one speed, from
// when the flier starts until it goes; its own zone, which costs the ball m_healthReduce each
// time the ball comes into it while the flier lives. A flier carries no Rigidbody2D: its zones
// follow its transform, and its stomp zone (a child) reports to the child alone.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class MonsterFlier : public rh::Component {
 public:
  std::vector<rh::Vec3> m_path;  // world positions of the waypoints, in order
  float m_moveTime = 4;          // seconds for the whole path, one way
  int m_healthReduce = 20;

  const std::vector<rh::Vec3>& GetPath() const { return m_path; }
  void UpdatePath(rh::Vec3 value, int index);
  virtual bool IsDead() const { return false; }

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;

 protected:
  void StopFlight();
};
