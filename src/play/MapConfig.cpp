/*
 * A single coroutine, started with the level, switches the skip-level offer on and off through
 * GameController.
 */
#include "play/MapConfig.h"

#include "platform/scene/FieldIO.h"
#include "play/GameController.h"

RH_REGISTER_COMPONENT(MapConfig, RH_FIELD(m_waitFirstTime), RH_FIELD(m_waitAfterFirstTime), RH_FIELD(m_visibleTime));

void MapConfig::Start() { StartCoroutine(Run()); }

rh::Routine MapConfig::Run() {
  if (m_waitFirstTime < 0) {
    GameController::ShowSkipLevel(true);
    co_return;
  }
  co_await rh::Wait(m_waitFirstTime);
  GameController::ShowSkipLevel(true);
  // With a visible time of 5 and a pause of 10, the offer shows for 5 seconds in every 15.
  while (m_visibleTime >= 0) {
    co_await rh::Wait(m_visibleTime);
    GameController::ShowSkipLevel(false);
    co_await rh::Wait(m_waitAfterFirstTime);
    GameController::ShowSkipLevel(true);
  }
}
