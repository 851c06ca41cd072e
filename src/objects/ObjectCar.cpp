/*
 * Keeps two local points, two marker objects and a stretched rail sprite in agreement. UpdateLine
 * pushes the points out to the scene, UpdatePos does the same after converting world points, and
 * InitPoint goes the other way, from markers to points. The world-space getters read the markers,
 * so they follow a changed point only once UpdateLine has run.
 */
#include "objects/ObjectCar.h"

#include <cmath>

#include "objects/ObjectCarTruckle.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

RH_REGISTER_COMPONENT(ObjectCar, RH_FIELD(m_startPoint), RH_FIELD(m_endPoint), RH_FIELD_REQUIRED(m_startPointObj),
                      RH_FIELD_REQUIRED(m_endPointObj), RH_FIELD_REQUIRED(m_line), RH_FIELD_REQUIRED(m_truckle));

void ObjectCar::Awake() {
  UpdateLine();
  // The cabin hangs plumb from the trolley, also under a sloping rail.
  if (auto* cart = m_truckle->GetComponentInChildren<ObjectCarTruckle>(true)) cart->transform()->SetRotation(0);
}

void ObjectCar::UpdateLine() {
  m_startPointObj->transform()->SetLocalPosition({m_startPoint.x, m_startPoint.y, 0});
  m_endPointObj->transform()->SetLocalPosition({m_endPoint.x, m_endPoint.y, 0});
  rh::Transform* line = m_line->transform();
  line->SetLocalPosition({m_startPoint.x, m_startPoint.y, 0});
  // Length and angle both come from this difference: (3, 4) gives a width of 5 and a turn of about
  // 53.13 degrees.
  const rh::Vec2 d = m_endPoint - m_startPoint;
  m_line->size = {std::hypot(d.x, d.y), m_line->size.y};
  line->SetLocalRotation(std::atan2(d.y, d.x) * 57.29578f);
}

void ObjectCar::UpdatePos(rh::Vec3 start, rh::Vec3 end) {
  m_startPoint = transform()->InverseTransformPoint(start).xy();
  m_endPoint = transform()->InverseTransformPoint(end).xy();
  UpdateLine();
}

void ObjectCar::InitPoint() {
  m_startPoint = m_startPointObj->transform()->localPosition().xy();
  m_endPoint = m_endPointObj->transform()->localPosition().xy();
}

rh::Vec3 ObjectCar::GetStartPoint() const { return m_startPointObj->transform()->position(); }
rh::Vec3 ObjectCar::GetEndPoint() const { return m_endPointObj->transform()->position(); }
