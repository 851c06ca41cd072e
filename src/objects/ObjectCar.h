#pragma once
// A cable car's rail, between two points in the car's own space. The content tool takes them
// from a Tiled polyline (its first and last points) or rectangle (its left and right ends);
// when the car is created the rail and its end blocks are laid out between them, and the
// cabin hanging from the trolley is set upright. It has no behaviour of its own in play: the
// cart (ObjectCarTruckle) does the moving.
#include "platform/math/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

class ObjectCar : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectCar)

  // The length of rail the cabin itself takes: the cart travels the rail's length less this.
  static constexpr float CABIN_LENGTH = 2.3f;

  rh::Vec2 m_startPoint{0, 0};
  rh::Vec2 m_endPoint{0, 0};
  rh::Ref<rh::GameObject> m_startPointObj;
  rh::Ref<rh::GameObject> m_endPointObj;
  rh::Ref<rh::SpriteRenderer> m_line;
  rh::Ref<rh::GameObject> m_truckle;

  void Awake() override;

  // Lays the markers and the rail out between the two points.
  void UpdateLine();
  // Two world points become the rail's ends.
  void UpdatePos(rh::Vec3 start, rh::Vec3 end);
  // Reads the ends back from the markers.
  void InitPoint();
  rh::Vec3 GetStartPoint() const;
  rh::Vec3 GetEndPoint() const;
};
