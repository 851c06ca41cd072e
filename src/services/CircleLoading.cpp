/*
 * Each raise of the hub's loading event shows or hides the veil and replaces the running timeout,
 * while Update turns the circle for as long as the veil is visible. The event handler, the timeout
 * routine and OnDestroy share one handle, so at most one timeout is tracked at a time.
 */
#include "services/CircleLoading.h"

#include "core/MainController.h"
#include "platform/scene/FieldIO.h"
#include "platform/time/Time.h"
#include "services/AdsManager.h"

RH_REGISTER_COMPONENT(CircleLoading, RH_FIELD_REQUIRED(m_fader), RH_FIELD(m_circle), RH_FIELD(m_turnSpeed));

void CircleLoading::Awake() { subs_.Add(MainController::activeLoadingEvent, this, &CircleLoading::OnActive); }

void CircleLoading::OnDestroy() { StopCoroutine(m_timeout); }

void CircleLoading::OnActive(bool active) {
  m_fader->SetActive(active);
  // Stopping comes first so that a repeated `true` starts a new full 30 s, and a `false` leaves no
  // timer behind to reset the adverts later.
  StopCoroutine(m_timeout);
  if (active) m_timeout = StartCoroutine(TimeOut());
}

void CircleLoading::Update() {
  rh::Transform* circle = m_circle.get();
  if (!circle || !m_fader->activeInHierarchy()) return;
  // Unscaled: the veil often stands over a paused game.
  circle->SetLocalRotation(circle->localRotation() - m_turnSpeed * rh::Time::unscaledDeltaTime());
}

rh::Routine CircleLoading::TimeOut() {
  // Real time: the veil must clear even while the game is paused.
  const double until = rh::Time::realtimeSinceStartup() + kTimeoutSeconds;
  co_await rh::WaitUntil([until] { return rh::Time::realtimeSinceStartup() >= until; });
  // The routine is about to end by itself, so it gives up its own handle.
  m_timeout.reset();
  m_fader->SetActive(false);
  if (AdsManager* ads = AdsManager::Instance.get()) ads->Reset();
}
