/*
 * Passes the player's choices on to the sound manager and the controllers, keeping no settings of
 * its own. The toggles are filled from SoundManager once, in Start, and from then on each click
 * writes the toggle's state back. An advert banner is shown while the panel is enabled, and is
 * hidden on disabling and on destruction.
 */
#include "play/PanelPause.h"

#include "core/GameConstant.h"
#include "core/MainController.h"
#include "platform/device/Device.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiMethods.h"
#include "play/GameController.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(PanelPause, RH_FIELD_REQUIRED(m_music), RH_FIELD_REQUIRED(m_sound), RH_FIELD(m_vibration));
RH_UI_METHOD(PanelPause, RestartOnclick);
RH_UI_METHOD(PanelPause, HomeOnclick);
RH_UI_METHOD(PanelPause, CloseOnclick);
RH_UI_METHOD(PanelPause, SkipLevelOnclick);
RH_UI_METHOD(PanelPause, MusicOnclick);
RH_UI_METHOD(PanelPause, SoundOnclick);
RH_UI_METHOD(PanelPause, VibrationOnclick);

namespace {
void Click() { SoundManager::PlaySound(GameConstant::AUDIO_CLICK, false, false); }
}  // namespace

void PanelPause::Start() {
  // Set without notifying, so that filling in the toggle does not run its click handler, with its
  // sound and its write back to SoundManager.
  m_music->SetIsOnWithoutNotify(SoundManager::IsMusicOn());
  m_sound->SetIsOnWithoutNotify(SoundManager::IsSoundOn());
}

void PanelPause::OnEnable() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowBanner();
}
void PanelPause::OnDisable() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->HideBanner();
}
void PanelPause::OnDestroy() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->HideBanner();
}

void PanelPause::RestartOnclick() {
  Click();
  GameController::RePlay();
}

void PanelPause::HomeOnclick() {
  Click();
  GameController::QuitLevel();
}

void PanelPause::CloseOnclick() {
  Click();
  gameObject()->SetActive(false);
}

void PanelPause::SkipLevelOnclick() {
  Click();
  // Decided at compile time: builds with the shortcuts skip the level at once, the others ask for
  // a rewarded advert first. That request carries no item and no callback, so this panel does
  // nothing more when the advert ends.
  if constexpr (rh::kDevShortcuts) {
    MainController::SkipLevel();
    return;
  }
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoReward(GameConstant::ADS_SKIP_LEVEL, {}, nullptr);
}

void PanelPause::MusicOnclick() {
  Click();
  // The toggle says "on" while the call takes "mute", hence the negation: isOn true passes false.
  SoundManager::MuteMusic(!m_music->isOn(), true);
}

void PanelPause::SoundOnclick() {
  Click();
  SoundManager::MuteSound(!m_sound->isOn(), true);
}

void PanelPause::VibrationOnclick() { Click(); }
