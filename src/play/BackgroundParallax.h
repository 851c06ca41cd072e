#pragma once
// One background layer: moves with its own fraction of the camera's motion and repeats
// sideways so that the background never runs out.
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

class BackgroundParallax : public rh::Component {
 public:
  RH_COMPONENT_TYPE(BackgroundParallax)

  float m_parallaxEffect = 0;          // 0: fixed in the world, 1: moves with the camera
  rh::Ref<rh::GameObject> m_camera;
  rh::Ref<rh::SpriteRenderer> m_renderer;
  float m_length = 0;                  // width of one repeat of the layer's sprite
  float m_startPosX = 0;
  float m_width = 0;                   // half the visible width

  void Awake() override;
  void Init(float maxSizeY);
  void UpdatePos(float maxSizeY);
  void Execute();
  float GetSizeY() const;

 private:
  rh::Vec2 SpriteWorldSize() const;
};
