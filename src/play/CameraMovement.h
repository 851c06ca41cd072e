#pragma once
// Drives the level's orthographic camera: follows the ball sideways, keeps a steady height
// while it rolls over small bumps, never shows what lies beyond the level's border colliders,
// zooms on request, shakes on impacts and holds on the goal once the level is won.
#include <vector>

#include "platform/event/Subscriptions.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TweenHandle.h"
#include "play/BackgroundParallax.h"

class CameraMovement : public rh::Component {
 public:
  RH_COMPONENT_TYPE(CameraMovement)

  static constexpr float BASE_SIZE = 4.21875f;

  rh::LayerMask m_borderLayerMask;
  rh::Ref<rh::GameObject> m_background;
  rh::Ref<rh::Rigidbody2D> m_target;
  float smoothTime = 0.3f;
  rh::Vec3 velocity{0, 0, 0};
  float m_targetY = 0;
  float m_lockMinX = -rh::kMaxFloat, m_lockMaxX = rh::kMaxFloat;
  float m_lockMinY = -rh::kMaxFloat, m_lockMaxY = rh::kMaxFloat;
  float m_zAxis = 0;
  rh::Vec2 m_finishPoint{0, 0};
  bool m_stop = false;
  float m_baseSize = BASE_SIZE;
  rh::TweenHandle m_tweener;
  std::vector<rh::Ref<BackgroundParallax>> m_parallax;

  // Follows the ball after every other late update (a cable car carries it in its own).
  int executionOrder() const override { return rh::ExecutionOrder::kCamera; }
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void OnFinish(rh::Vec2 finishPoint);
  void OnUpdateTargetY(float y);
  void OnZoom(float ratio, float time);
  void OnShake();

 private:
  rh::Subscriptions subs_;
  rh::Camera* camera() const;
};
