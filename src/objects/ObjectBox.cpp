/*
 * Remembers the box's parent and scale on waking, so that Reset can undo what a carrier changed.
 */
#include "objects/ObjectBox.h"

#include "core/GameConstant.h"
#include "objects/Riders.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

RH_REGISTER_COMPONENT(ObjectBox);
RH_RIDER_KIND(ObjectBox, GameConstant::TAG_OBJECT_BOX);

void ObjectBox::Awake() {
  parent = rh::Ref<rh::Transform>(transform()->parent());
  m_scale = transform()->localScale();
}

void ObjectBox::Reset() {
  // Keeping the world position leaves the box where it was set down; if its home is gone, it keeps
  // its current parent.
  if (rh::Transform* home = parent.get()) transform()->SetParent(home, true);
  // A carrier's own scale must not stay on the box.
  transform()->SetLocalScale(m_scale);
  if (rh::Rigidbody2D* body = GetComponent<rh::Rigidbody2D>())
    body->SetInterpolation(rh::RigidbodyInterpolation2D::Interpolate);
}
