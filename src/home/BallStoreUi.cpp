/*
 * Counts the authored animation's completions while the first gesture wait runs.
 */
#include "home/BallStoreUi.h"

#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(BallStoreUi, RH_FIELD(m_skeleton), RH_FIELD(m_animsHome));

void BallStoreUi::Start() {
  Listen();
  WaitThenGesture();
}
