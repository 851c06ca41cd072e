/*
 * Hands one saved outline to both the collider and the picture on waking, so that what is seen
 * matches what is hit.
 */
#include "objects/LevelShape.h"

#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

RH_REGISTER_COMPONENT(LevelShape, RH_FIELD(m_points), RH_FIELD(m_themed));

void LevelShape::Awake() {
  // Fewer than three points enclose no area, so both components keep the shape they had.
  if (m_points.size() < 3) return;
  if (auto* collider = GetComponent<rh::PolygonCollider2D>()) collider->SetPoints(m_points);
  if (auto* picture = GetComponent<rh::PolygonRenderer>()) picture->SetPoints(m_points);
}
