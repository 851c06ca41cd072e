/*
 * Runs a countdown that loses the level unless the player acts first. SetTime starts it, and both
 * buttons stop it before doing anything else, so an answered offer cannot also time out. Running
 * out and closing both end in GameController::FailLevel, while reviving goes through a rewarded
 * advert or, with the developer shortcuts, straight to GameController.
 */
#include "play/PanelRivive.h"

#include "core/GameConstant.h"
#include "core/GameExtension.h"
#include "core/MainModel.h"
#include "platform/device/Device.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UiMethods.h"
#include "play/GameController.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(PanelRivive, RH_FIELD_REQUIRED(m_ball), RH_FIELD_REQUIRED(m_textTime));
RH_UI_METHOD(PanelRivive, RiviveOnclick);
RH_UI_METHOD(PanelRivive, CloseOnclick);

void PanelRivive::DressBall() {
  GameExtension::SetSkin(m_ball.get(), std::to_string(MainModel::currentSkin));
  if (rh::AnimationState* state = m_ball->animationState())
    state->SetAnimation(0, GameConstant::PLAYER_ANIMATION_REVIVE, true);
}

// The first time the panel shows, its ball wakes only after this panel's OnEnable.
void PanelRivive::Start() { DressBall(); }

void PanelRivive::OnEnable() {
  // The skin is put on every time the panel shows, so a skin tried in the level shows too.
  DressBall();
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowBanner();
}

void PanelRivive::OnDisable() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->HideBanner();
}
void PanelRivive::OnDestroy() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->HideBanner();
}

void PanelRivive::SetTime(int time) {
  // Ends an earlier countdown first; two at once would both write the text and both fail the
  // level.
  StopCoroutine(countdown_);
  // CloseOnclick shrinks the panel to nothing, so a panel offered again needs its full size back.
  transform()->SetLocalScale({1, 1, 1});
  countdown_ = StartCoroutine(Countdown(time));
}

rh::Routine PanelRivive::Countdown(int time) {
  // A time of 3 shows (3), (2) and (1) for a second each and fails the level after three seconds.
  // Zero or less fails it at once.
  while (time > 0) {
    m_textTime->text = "(" + std::to_string(time) + ")";
    co_await rh::Wait(1.0f);
    time -= 1;
  }
  GameController::FailLevel();
}

void PanelRivive::RiviveOnclick() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK, false, false);
  StopCoroutine(countdown_);
  if constexpr (rh::kDevShortcuts) {
    GameController::Rivive();
    gameObject()->SetActive(false);
    return;
  }
  // The advert may outlast the panel, so the callback holds a reference it can test instead of a
  // bare pointer.
  rh::Ref<rh::GameObject> panel(gameObject());
  if (AdsManager* ads = AdsManager::Instance.get())
    ads->ShowVideoReward(GameConstant::ADS_RIVIVE, {}, [panel] {
      if (rh::GameObject* p = panel.get()) p->SetActive(false);
    });
}

void PanelRivive::CloseOnclick() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK, false, false);
  StopCoroutine(countdown_);
  rh::DOScale(transform(), 0.0f, 0.25f);
  GameController::FailLevel();
}
