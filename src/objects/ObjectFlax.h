#pragma once
// A strip of spikes lying on the ground: its two halves (m_left, m_right) hurt the ball that
// comes into them and push whatever is inside outwards with m_forceMagnitude, each half in the
// direction its template gives its area effector.
//
// The strip is as wide as the rectangle it is drawn as in the level: the content tool lays out
// the halves and the spike picture from m_width and sets the push (ResizeWidth, UpdateForce),
// so nothing of this happens while the game runs.
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace rh {
struct AuthoredObject;
}

class ObjectFlax : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectFlax)

  int m_healthReduce = 20;
  float m_width = 5;
  int m_forceMagnitude = 10000;
  rh::Ref<rh::BoxCollider2D> m_left;
  rh::Ref<rh::BoxCollider2D> m_right;
  rh::Ref<rh::SpriteRenderer> m_item;  // the tiled spikes

  // Each half m_width / 2 wide (height kept) at local x = -/+ m_width / 4, both at the left
  // half's local y; the spikes m_width wide (height kept). A rectangle's width is m_width.
  static void ResizeWidth(rh::AuthoredObject& strip);
  // Both halves push with m_forceMagnitude.
  static void UpdateForce(rh::AuthoredObject& strip);
};
