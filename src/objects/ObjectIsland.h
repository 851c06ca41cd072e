#pragma once
// A floating island that shuttles along its route and back for the whole level run, waiting
// before each way; what stands on it rides it (see Riders.h). It wears one of four looks.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"

class ObjectIsland : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectIsland)

  enum class Type { Spring = 0, Summer = 1, Autumn = 2, Winter = 3 };

  std::vector<rh::Vec3> m_path;  // world positions of the route
  float m_moveTime = 4;          // seconds for one way
  float m_timeWait = 1;          // pause before each way
  Type m_spriteType = Type::Spring;
  std::vector<rh::Sprite> m_sprites;  // one look per Type
  rh::Sequence m_sequence;

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerStay2D(rh::Collider2D* other) override;
  void OnTriggerExit2D(rh::Collider2D* other) override;

  // For the level tools (the look is also put on when the island is created).
  const std::vector<rh::Vec3>& GetPath() const { return m_path; }
  void UpdatePath(rh::Vec3 value, int index);
  void UpdateSprite();
};
