/*
 * Moves its transform along m_path and back with an endless sequence built in Awake, and hands
 * colliders that stay in or leave its trigger to Board and Release. The look is chosen by using
 * the Type value as an index into m_sprites, so the order of that list matters.
 */
#include "objects/ObjectIsland.h"

#include <algorithm>

#include "objects/Riders.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"

template <>
struct rh::EnumNames<ObjectIsland::Type> {
  static const std::vector<std::pair<const char*, ObjectIsland::Type>>& Get() {
    static const std::vector<std::pair<const char*, ObjectIsland::Type>> n = {{"Spring", ObjectIsland::Type::Spring},
                                                                              {"Summer", ObjectIsland::Type::Summer},
                                                                              {"Autumn", ObjectIsland::Type::Autumn},
                                                                              {"Winter", ObjectIsland::Type::Winter}};
    return n;
  }
};

RH_REGISTER_COMPONENT(ObjectIsland, RH_FIELD(m_path), RH_FIELD(m_moveTime), RH_FIELD(m_timeWait),
                      RH_FIELD(m_spriteType), RH_FIELD_REQUIRED(m_sprites));

void ObjectIsland::Awake() {
  UpdateSprite();
  // With no route the island stays where it was placed; front() below needs at least one point.
  if (m_path.empty()) return;
  rh::Transform* t = transform();
  t->SetPosition(m_path.front());
  // The same points reversed: A, B, C out, then C, B, A back. The way back ends where the way out
  // begins, so the Restart loop doesn't jump.
  std::vector<rh::Vec3> back(m_path.rbegin(), m_path.rend());
  // With the defaults one loop is 1 s wait, 4 s out, 1 s wait and 4 s back, 10 s in all; -1
  // repeats it without end.
  m_sequence = rh::Tweens::NewSequence()
                   .Append(rh::DOPath(t, m_path, m_moveTime).SetEase(rh::Ease::Linear).SetDelay(m_timeWait))
                   .Append(rh::DOPath(t, back, m_moveTime).SetEase(rh::Ease::Linear).SetDelay(m_timeWait))
                   .SetLoops(-1, rh::LoopType::Restart)
                   .SetTarget(t);
}

void ObjectIsland::OnDestroy() {
  m_sequence.Kill();
  rh::KillTweens(transform());
}

void ObjectIsland::OnTriggerStay2D(rh::Collider2D* other) { Board(transform(), other); }

// The ball is only put home, its controls left as they are.
void ObjectIsland::OnTriggerExit2D(rh::Collider2D* other) { Release(transform(), other, BallRelease::HomeOnly); }

// An index outside the route is ignored, so this never adds a point.
void ObjectIsland::UpdatePath(rh::Vec3 value, int index) {
  if (index >= 0 && index < static_cast<int>(m_path.size())) m_path[static_cast<size_t>(index)] = value;
}

void ObjectIsland::UpdateSprite() {
  const size_t i = static_cast<size_t>(m_spriteType);
  rh::SpriteRenderer* renderer = GetComponent<rh::SpriteRenderer>();
  // With no renderer or no sprite at this index, the present look stays.
  if (renderer && i < m_sprites.size() && m_sprites[i]) renderer->sprite = m_sprites[i];
}
