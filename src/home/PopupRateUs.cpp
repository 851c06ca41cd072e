/*
 * Collects a star rating and decides after a short delay what follows. Each tap recolours the row
 * and restarts the Decide routine, so the last tap counts. Decide either closes the popup or swaps
 * the star page for the store page, where OkOnclick leads on.
 */
#include "home/PopupRateUs.h"

#include "core/GameConstant.h"
#include "core/MainController.h"
#include "platform/device/Device.h"
#include "platform/scene/FieldIO.h"
#include "platform/ui/UiMethods.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(PopupRateUs, RH_FIELD(m_content1), RH_FIELD(m_content2), RH_FIELD(m_stars));
RH_UI_METHOD(PopupRateUs, Star1Onclick);
RH_UI_METHOD(PopupRateUs, Star2Onclick);
RH_UI_METHOD(PopupRateUs, Star3Onclick);
RH_UI_METHOD(PopupRateUs, Star4Onclick);
RH_UI_METHOD(PopupRateUs, Star5Onclick);
RH_UI_METHOD(PopupRateUs, OkOnclick);
RH_UI_METHOD(PopupRateUs, CloseOnclick);

namespace {
void Click() { SoundManager::PlaySound(GameConstant::AUDIO_CLICK); }

void Show(const rh::Ref<rh::GameObject>& g, bool on) {
  if (rh::GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

void PopupRateUs::OnEnable() {
  Show(m_content1, true);
  Show(m_content2, false);
  Colour(-1);
}

// A decision still waiting must not close the popup or turn its page after it has been hidden.
void PopupRateUs::OnDisable() { StopCoroutine(decision_); }

// Index 2 lights the first three stars; -1 lights none, as on opening.
void PopupRateUs::Colour(int lastWhite) {
  for (size_t i = 0; i < m_stars.size(); ++i)
    if (rh::UIImage* star = m_stars[i].get())
      star->color = static_cast<int>(i) <= lastWhite ? S_STAR_ON : S_STAR_OFF;
}

void PopupRateUs::Star(int index) {
  Click();
  StopCoroutine(decision_);
  Colour(index);
  decision_ = StartCoroutine(Decide(index));
}

rh::Routine PopupRateUs::Decide(int index) {
  co_await rh::Wait(S_TIME_DECIDE);
  // The index starts at 0, so 2 means three stars and closes, while 3 means four stars and goes on
  // to the second page.
  if (index < 3) {
    MainController::ClosePopup(PopupType::RateUs);
    co_return;
  }
  Show(m_content1, false);
  Show(m_content2, true);
}

void PopupRateUs::OkOnclick() {
  Click();
  if (rh::Device::IsAndroid()) rh::Device::OpenURL(std::string(STORE_ADDRESS) + rh::Device::Info().applicationId);
  MainController::ClosePopup(PopupType::RateUs);
}

void PopupRateUs::CloseOnclick() {
  Click();
  MainController::ClosePopup(PopupType::RateUs);
}
