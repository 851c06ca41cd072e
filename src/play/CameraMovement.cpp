/*
 * Steers the camera once per late update: it picks a focus point, finds the borders around the
 * camera by ray casts, clamps the focus to them, eases toward the result and then moves the
 * parallax layers. Awake captures the base size that Start needs to scale the background. Finish
 * and target-height events only change state that the next LateUpdate reads, while zoom and shake
 * run as tweens.
 */
#include "play/CameraMovement.h"

#include "platform/physics/Physics2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "play/BallRules.h"
#include "play/GameController.h"

RH_REGISTER_COMPONENT(CameraMovement, RH_FIELD(m_borderLayerMask), RH_FIELD(m_background), RH_FIELD(m_target),
                      RH_FIELD(smoothTime));

rh::Camera* CameraMovement::camera() const { return GetComponent<rh::Camera>(); }

void CameraMovement::Awake() {
  m_stop = false;
  m_lockMinX = m_lockMinY = -rh::kMaxFloat;
  m_lockMaxX = m_lockMaxY = rh::kMaxFloat;
  if (rh::Camera* cam = camera()) m_baseSize = cam->orthographicSize;
  m_zAxis = transform()->position().z;
  subs_.Add(GameController::finishEvent, this, &CameraMovement::OnFinish);
  subs_.Add(GameController::updateTargetYCameraEvent, this, &CameraMovement::OnUpdateTargetY);
  subs_.Add(GameController::zoomCameraEvent, this, &CameraMovement::OnZoom);
  subs_.Add(GameController::shakeCameraEvent, this, &CameraMovement::OnShake);
}

void CameraMovement::OnDestroy() {
  m_tweener.Kill();
}

void CameraMovement::Start() {
  rh::GameObject* bg = m_background.get();
  if (!bg) return;
  // A base size equal to BASE_SIZE gives a scale of 2; a camera with twice that size gives 4.
  const float s = m_baseSize / BASE_SIZE * 2;
  bg->transform()->SetLocalScale({s, s, 1});
  m_parallax.clear();
  for (BackgroundParallax* layer : bg->GetComponentsInChildren<BackgroundParallax>()) m_parallax.emplace_back(layer);
  for (size_t i = 0; i < m_parallax.size(); ++i) {
    BackgroundParallax* layer = m_parallax[i].get();
    if (!layer) continue;
    // The first layer must be initialised before the others, because they take their size from its
    // GetSizeY. The -1 marks that it has no such reference.
    if (i == 0) layer->Init(-1);
    else if (BackgroundParallax* first = m_parallax[0].get()) layer->Init(first->GetSizeY());
  }
}

void CameraMovement::LateUpdate() {
  rh::Camera* cam = camera();
  if (!cam) return;
  // The ball may not exist yet when the level starts, so the search is repeated each frame until
  // it is found.
  if (!m_target) {
    rh::GameObject* ball = FindBall(gameObject()->scene());
    if (!ball) return;
    m_target = rh::Ref<rh::Rigidbody2D>(ball->GetComponent<rh::Rigidbody2D>());
    if (!m_target) return;
  }
  rh::Rigidbody2D* target = m_target.get();
  if (!target) return;
  const float s = cam->orthographicSize;
  const float a = cam->aspect();
  rh::Vec2 f = m_stop ? m_finishPoint : target->transform()->position().xy();

  const rh::Vec2 c = transform()->position().xy();
  // Each limit is the border moved inward by half the view, so the view's edge stops there: a
  // floor at y = -3 with s = 4 gives a lowest centre of 1. Sideways the half-width is s * a. A ray
  // that hits nothing lifts that limit.
  if (auto hit = rh::Physics2D::Raycast(c, {0, -1}, rh::kInfinity, m_borderLayerMask)) m_lockMinY = hit.point.y + s;
  else m_lockMinY = -rh::kMaxFloat;
  if (auto hit = rh::Physics2D::Raycast(c, {-1, 0}, rh::kInfinity, m_borderLayerMask)) m_lockMinX = hit.point.x + s * a;
  else m_lockMinX = -rh::kMaxFloat;
  if (auto hit = rh::Physics2D::Raycast(c, {0, 1}, rh::kInfinity, m_borderLayerMask)) m_lockMaxY = hit.point.y - s;
  else m_lockMaxY = rh::kMaxFloat;
  if (auto hit = rh::Physics2D::Raycast(c, {1, 0}, rh::kInfinity, m_borderLayerMask)) m_lockMaxX = hit.point.x - s * a;
  else m_lockMaxX = rh::kMaxFloat;

  // The height follows a fall at once but a rise only from 4 units up: with m_targetY at 2, a ball
  // at 5.9 changes nothing and one at 6 sets it to 6. Smaller rises arrive through OnUpdateTargetY
  // when the ball has something under it.
  if (f.y < m_targetY || f.y - m_targetY >= 4) m_targetY = f.y;
  float y = m_targetY + 1;
  if (m_lockMaxY < y) y = m_lockMaxY;
  else if (y < m_lockMinY) y = m_lockMinY;
  float x = f.x;
  if (x < m_lockMinX) x = m_lockMinX;
  else x = std::min(m_lockMaxX, x);

  // The smoothing time grows with the zoom: at twice the base size, 0.3 becomes 0.6. The velocity
  // member carries SmoothDamp's rate from frame to frame.
  const rh::Vec3 pos = rh::SmoothDamp(transform()->position(), {x, y, m_zAxis}, velocity, (s / m_baseSize) * smoothTime,
                                      rh::Time::deltaTime());
  transform()->SetPosition(pos);
  for (auto& layer : m_parallax)
    if (BackgroundParallax* l = layer.get()) l->Execute();
}

void CameraMovement::OnUpdateTargetY(float y) { m_targetY = y; }

void CameraMovement::OnFinish(rh::Vec2 p) {
  m_finishPoint = p;
  m_stop = true;
}

void CameraMovement::OnZoom(float ratio, float time) {
  // Two running zooms would both write orthographicSize, so the old one ends first. The new goal
  // is relative to m_baseSize, not to the current size, so a ratio of 1 restores the normal view.
  m_tweener.Kill();
  rh::Camera* cam = camera();
  if (!cam) return;
  rh::Ref<rh::Camera> camRef(cam);
  rh::Ref<CameraMovement> self(this);
  m_tweener = rh::DOValue(
      cam, [camRef] { rh::Camera* c = camRef.get(); return c ? c->orthographicSize : 0.0f; },
      [camRef, self](float v) {
        rh::Camera* c = camRef.get();
        CameraMovement* me = self.get();
        if (!c || !me) return;
        c->orthographicSize = v;
        if (me->m_parallax.empty()) return;
        BackgroundParallax* first = me->m_parallax[0].get();
        if (!first) return;
        first->transform()->SetLocalScale({2, v * 2 / me->m_baseSize, 1});
        for (size_t i = 1; i < me->m_parallax.size(); ++i)
          if (BackgroundParallax* l = me->m_parallax[i].get()) l->UpdatePos(first->GetSizeY() / 2);
      },
      m_baseSize * ratio, time);
}

void CameraMovement::OnShake() { rh::DOShakeRotation(transform(), 0.2f, 1, 30, 1, true); }
