/*
 * Places a background layer from the camera's x on each Execute and shifts its origin by one
 * sprite length when the camera has moved too far from it. Init must come first, since it records
 * the origin, length and half view width that Execute relies on.
 */
#include "play/BackgroundParallax.h"

#include "platform/render/Camera.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

RH_REGISTER_COMPONENT(BackgroundParallax, RH_FIELD(m_parallaxEffect), RH_FIELD(m_camera), RH_FIELD(m_renderer));

void BackgroundParallax::Awake() {
  if (!m_renderer) m_renderer = rh::Ref<rh::SpriteRenderer>(GetComponent<rh::SpriteRenderer>());
}

rh::Vec2 BackgroundParallax::SpriteWorldSize() const {
  rh::SpriteRenderer* r = m_renderer.get();
  if (!r || !r->sprite) return {0, 0};
  const rh::Vec3 scale = r->transform()->lossyScale();
  const rh::Vec2 s = r->sprite.size();
  return {s.x * std::fabs(scale.x), s.y * std::fabs(scale.y)};
}

float BackgroundParallax::GetSizeY() const { return SpriteWorldSize().y; }

void BackgroundParallax::Init(float maxSizeY) {
  m_startPosX = transform()->position().x;
  m_length = SpriteWorldSize().x;
  rh::GameObject* cam = m_camera.get();
  rh::Camera* camera = cam ? cam->GetComponent<rh::Camera>() : rh::Camera::main();
  m_width = camera ? camera->orthographicSize * camera->aspect() : 0;
  if (maxSizeY > 0) UpdatePos(maxSizeY);
}

void BackgroundParallax::UpdatePos(float maxSizeY) {
  const rh::Vec3 p = transform()->localPosition();
  // A layer 6 high against a maximum of 10 sits at (10 - 6) * -0.25 = -1, so shorter layers sit
  // lower. Local z is reset to 0.
  transform()->SetLocalPosition({p.x, (maxSizeY - GetSizeY()) * -0.25f, 0});
}

void BackgroundParallax::Execute() {
  rh::GameObject* cam = m_camera.get();
  rh::Transform* ct = cam ? cam->transform() : nullptr;
  if (!ct) {
    if (rh::Camera* main = rh::Camera::main()) ct = main->transform();
  }
  if (!ct) return;
  const float c = ct->position().x;
  rh::Vec3 p = transform()->position();
  p.x = m_startPosX + c * m_parallaxEffect;
  transform()->SetPosition(p);
  // This is the camera's travel relative to the layer: with an effect of 0.5 and the camera at 10,
  // the layer has moved 5 and t is 5. A changed origin shows at the next Execute, as the position
  // is already set.
  const float t = c * (1 - m_parallaxEffect);
  if (t > m_startPosX + m_width) {
    m_startPosX += m_length;
  } else if (t < m_startPosX - m_width) {
    m_startPosX -= m_length;
  }
}
