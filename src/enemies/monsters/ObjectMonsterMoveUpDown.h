#pragma once
// The bobber, on an anchor: its monster node (a child) drops m_range below where it started in
// m_moveTime seconds, fast at the top and slowing towards the bottom (out-quad), then climbs the
// same curve backwards (leaving the bottom slowly, arriving at the top fast), for ever. The
// thread from the anchor is |Δy| + 1 high: 1 at the top, m_range + 1 at the bottom. It cannot be
// killed; its hurting zone (ObjectMonsterMoveUpDownChild) hangs under the moving node.
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

class ObjectMonsterMoveUpDown : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectMonsterMoveUpDown)

  float m_range = 10;     // units below its start
  float m_moveTime = 4;   // seconds per leg
  int m_healthReduce = 20;
  rh::Ref<rh::Transform> m_monster;    // the node that moves
  rh::Ref<rh::SpriteRenderer> m_line;  // the thread; its height follows the monster
  bool m_dead = false;                 // never true
  float m_startPosY = 0;               // the monster's local y when it started

  int GetDamage() const { return m_healthReduce; }
  bool IsDead() const { return m_dead; }
  void OnMonsterUpdate();

  void Start() override;
  void OnDestroy() override;
};
