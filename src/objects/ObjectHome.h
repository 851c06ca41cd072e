#pragma once
// The level's goal, the hero's home: shut until the targets are done and the ball is near,
// then it opens and touching its inner hit box finishes the level.
#include <optional>

#include "platform/event/Event.h"
#include "platform/event/Subscriptions.h"
#include "platform/math/Math.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Component.h"
#include "play/TargetType.h"

class ObjectHome : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectHome)

  // Raised by the approach area: the ball is near the home (or has left it).
  static inline rh::Event<bool> areaEvent{"areaEvent"};

  rh::Ref<rh::TextMesh> m_textStar;
  rh::Ref<rh::BoxCollider2D> m_hitBox;
  rh::Ref<rh::Transform> m_finishPoint;
  rh::Ref<rh::GameObject> m_starIcon;
  rh::Ref<rh::GameObject> m_ballIcon;
  rh::Ref<rh::SkeletonAnimation> m_animation;
  bool m_stop = false;
  bool m_complete = false;
  bool m_area = false;
  bool m_opened = false;
  rh::Ref<rh::GameObject> m_soundWheel;

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(rh::Collider2D* other) override;

  void OnUpdateTarget(TargetType type);
  void OnActiveBoss(rh::Sprite avatar, bool activeItem);
  void OnUpdatePoint(int remaining, std::optional<rh::Vec3> position, int direction);
  void OnArea(bool status);

 private:
  rh::Subscriptions subs_;
  void Open();
  rh::Routine EnableHitBoxLater();
};
