/*
 * Takes health from the player on each entry into the trigger; staying inside costs nothing more.
 */
#include "objects/ObjecPillar.h"

#include "core/GameConstant.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldIO.h"
#include "play/GameController.h"

RH_REGISTER_COMPONENT(ObjecPillar, RH_FIELD(m_healthReduce));

void ObjecPillar::OnTriggerEnter2D(rh::Collider2D* other) {
  if (!other || !other->IsAlive() || !other->gameObject()) return;
  // UpdateHealth takes a change, so the default 20 is passed as -20.
  if (other->gameObject()->tag() == GameConstant::TAG_PLAYER) GameController::UpdateHealth(-m_healthReduce);
}
