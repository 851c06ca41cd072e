/*
 * Runs the blade with one endless tween; Yoyo plays every second pass backwards, so the path needs
 * no return points.
 */
#include "objects/ObjectSaw.h"

#include "platform/scene/FieldIO.h"
#include "platform/tween/TransformTweens.h"

RH_REGISTER_COMPONENT(ObjectSaw, RH_FIELD_PLACED(m_path, "draw the saw as a polyline: its points are the blade's path"),
                      RH_FIELD(m_moveTime), RH_FIELD(m_healthReduce), RH_FIELD_REQUIRED(m_saw));

void ObjectSaw::Awake() {
  if (m_path.empty()) return;
  m_saw->SetPosition(m_path.front());
  move_ = rh::DOPath(m_saw.get(), m_path, m_moveTime, rh::PathType::Linear, 10)
              .SetEase(rh::Ease::Linear)
              .SetLoops(-1, rh::LoopType::Yoyo);
}

void ObjectSaw::OnDestroy() {
  // The tween belongs to the blade's transform, not this one, and the blade may already be gone.
  if (rh::Transform* blade = m_saw.get()) rh::KillTweens(blade);
}
