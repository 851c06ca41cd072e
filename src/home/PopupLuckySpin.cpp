/*
 * Runs the lucky wheel from button press to prize. A stored spin starts the wheel directly, while
 * an advert spin starts when doLuckySpinRequestEvent reaches OnSpin. Spin picks the stopping
 * angle, and when the turn ends SpinComplete reads the prize code from the sector touching the
 * pointer and hands it to ShowResult, which pays and shows it. m_spining blocks a second spin
 * meanwhile, and m_reward keeps the code for the doubling button.
 */
#include "home/PopupLuckySpin.h"

#include "core/GameConstant.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/StoreConfig.h"
#include "home/HomeRandom.h"
#include "home/LuckySpinPrize.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiMethods.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "services/TrackingManager.h"
#include "startup/GameAssetManager.h"

RH_REGISTER_COMPONENT(PopupLuckySpin, RH_FIELD(m_spin), RH_FIELD(m_buttonSpin), RH_FIELD(m_buttonSpinAds),
                      RH_FIELD(m_textSpinCount), RH_FIELD(m_arrow), RH_FIELD(m_rewards), RH_FIELD(m_result),
                      RH_FIELD(m_textResult), RH_FIELD(m_buttonX2Reward), RH_FIELD(m_buttonNoThank),
                      RH_FIELD(m_buttonGot));
RH_UI_METHOD(PopupLuckySpin, SpinOnclick);
RH_UI_METHOD(PopupLuckySpin, SpinAdsOnclick);
RH_UI_METHOD(PopupLuckySpin, X2RewardOnclick);
RH_UI_METHOD(PopupLuckySpin, GotOnclick);
RH_UI_METHOD(PopupLuckySpin, NoThankOnclick);
RH_UI_METHOD(PopupLuckySpin, CloseOnclick);

namespace {

// ShowResult hides all of these before showing the prize's own icon, so an icon missing from this
// list would stay visible from an earlier result.
constexpr const char* kIcons[] = {"icon-heart", "icon-heart-big", "icon-coin", "icon-coin-big", "icon-coin-heart",
                                  "icon-skin"};

void Click() { SoundManager::PlaySound(GameConstant::AUDIO_CLICK); }

void Show(rh::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

void Show(const rh::Ref<rh::Button>& b, bool on) {
  if (rh::Button* button = b.get()) button->gameObject()->SetActive(on);
}

rh::GameObject* Child(const rh::GameObject* g, const std::string& path) {
  rh::Transform* t = g ? g->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void PopupLuckySpin::OnEnable() {
  subs_.Add(MainController::updateSpinCountEvent, this, &PopupLuckySpin::OnUpdateSpin);
  subs_.Add(MainController::doLuckySpinRequestEvent, this, &PopupLuckySpin::OnSpin);
  // The old turn has to stop before the angle is reset, or it would go on moving the wheel away
  // from zero.
  StopWheel();
  m_spining = false;
  if (rh::Transform* wheel = m_spin.get()) wheel->SetLocalRotation(0);
  SetSpinButtonsInteractable(true);
  Show(m_result.get(), false);
  OnUpdateSpin();
}

void PopupLuckySpin::OnDisable() {
  subs_.Clear();
  StopWheel();  // a popup hidden mid-spin loses the spin, as a close does
}

void PopupLuckySpin::SetSpinButtonsInteractable(bool on) {
  if (rh::Button* b = m_buttonSpin.get()) b->interactable = on;
  if (rh::Button* b = m_buttonSpinAds.get()) b->interactable = on;
}

void PopupLuckySpin::StopWheel() {
  wheel_.Kill();
  if (rh::GameObject* s = m_soundSpin.get()) rh::Destroy(s);
  m_soundSpin.reset();
}

void PopupLuckySpin::OnUpdateSpin() {
  const int stock = MainModel::spinQuatity;
  if (rh::Text* t = m_textSpinCount.get()) t->text = "(" + std::to_string(stock) + ")";
  // One of the two spin buttons shows at a time: a stock of 1 offers the stored spin, a stock of 0
  // the advert.
  Show(m_buttonSpin, stock > 0);
  Show(m_buttonSpinAds, stock <= 0);
}

void PopupLuckySpin::OnSpin() { Spin(); }

void PopupLuckySpin::Spin() {
  if (m_spining) return;
  rh::Transform* wheel = m_spin.get();
  m_soundSpin = SoundManager::PlaySound(GameConstant::AUDIO_SPIN_START);
  SetSpinButtonsInteractable(false);
  m_spining = true;
  // The upper bound is exclusive, hence the + 1. 60 steps of 36 degrees make 2160, six turns; 63
  // make 2268, six turns and three sectors. Whole steps keep the wheel lined up with its sectors
  // from one spin to the next.
  const int steps = HomeRandom::Range(S_MIN_STEPS, S_MAX_STEPS + 1);
  // With no wheel to turn, the spin ends at once. m_spining is set before this because
  // SpinComplete clears it.
  if (!wheel) {
    SpinComplete();
    return;
  }
  rh::Ref<PopupLuckySpin> self(this);
  const float to = wheel->localRotation() - steps * S_SECTOR_DEGREES;
  // FastBeyond360 keeps the full turns; a shortest-path rotation would cover only the last part of
  // the angle.
  wheel_ = rh::DOLocalRotate(wheel, to, S_TIME_SPIN, rh::RotateMode::FastBeyond360)
               .SetEase(rh::Ease::InOutQuint)
               .OnComplete([self] {
                 if (PopupLuckySpin* p = self.get()) p->SpinComplete();
               });
}

std::string PopupLuckySpin::SectorUnderPointer() const {
  const rh::Collider2D* arrow = m_arrow.get();
  if (!arrow) return "";
  // The pointer's bounds may touch two neighbouring sectors, so the order of m_rewards decides
  // which one counts.
  for (const auto& r : m_rewards)
    if (const rh::Collider2D* sector = r.get(); sector && sector->OverlapsBounds(*arrow))
      return sector->gameObject()->name();
  return "";
}

void PopupLuckySpin::SpinComplete() {
  m_spining = false;
  // Only the reference is dropped here; StopWheel, which cuts a spin short, destroys the sound
  // object as well.
  m_soundSpin.reset();
  SetSpinButtonsInteractable(true);
  // No sector under the pointer: no prize, rather than the previous one again.
  m_reward = SectorUnderPointer();
  ShowResult(m_reward);
}

void PopupLuckySpin::ShowResult(const std::string& code) {
  SoundManager::PlaySound(GameConstant::AUDIO_SPIN_WIN);
  rh::GameObject* result = m_result.get();
  Show(result, true);
  rh::GameObject* content = Child(result, "content");
  if (content) {
    // A pop-in still running from an earlier result would fight the new one over the scale.
    rh::KillTweens(content->transform());
    content->transform()->SetLocalScale({0, 0, 1});
    rh::DOScale(content->transform(), 1.0f, S_TIME_RESULT).SetEase(rh::Ease::OutBack);
  }
  for (const char* icon : kIcons) Show(Child(content, icon), false);
  const LuckySpinPrize* prize = LuckySpinPrize::Find(code);
  // An ordinary prize offers doubling or declining, and no prize leaves just the got button. A
  // skin starts like an ordinary prize and is switched to the got button at the end, as it can't
  // be doubled.
  Show(m_buttonX2Reward.get(), prize != nullptr);
  Show(m_buttonNoThank.get(), prize != nullptr);
  Show(m_buttonGot.get(), prize == nullptr);
  if (!prize) {
    if (rh::Text* t = m_textResult.get()) t->text = "NO PRIZE\nSPIN AGAIN";
    return;
  }
  // The prize is paid as the result appears, so the got and no-thank handlers have nothing left to
  // grant.
  prize->Grant();
  rh::GameObject* icon = Child(content, prize->icon);
  Show(icon, true);
  if (rh::Text* t = m_textResult.get()) t->text = prize->text;
  if (!prize->skin) return;

  // Any premium skin, owned or not.
  const StoreConfig config = StoreConfig::Parse(MainModel::storeConfig);
  if (!config.premium_skins.empty()) {
    // The upper bound is exclusive: three premium skins give an index from 0 to 2.
    const int index = HomeRandom::Range(0, static_cast<int>(config.premium_skins.size()));
    lastSkin_ = config.premium_skins[static_cast<size_t>(index)].skin;
    MainController::BuyCoinSkin(0, lastSkin_);
    rh::UIImage* image = icon ? icon->GetComponent<rh::UIImage>() : nullptr;
    if (GameAssetManager* assets = GameAssetManager::api.get(); assets && image)
      assets->GetAvatar(lastSkin_, image, true);
  }
  Show(m_buttonX2Reward.get(), false);
  Show(m_buttonNoThank.get(), false);
  Show(m_buttonGot.get(), true);
}

void PopupLuckySpin::SpinOnclick() {
  Click();
  // The stored spin is taken before the wheel turns, and closing midway doesn't give it back.
  MainController::UpdateSpin(-1);
  Spin();
}

void PopupLuckySpin::SpinAdsOnclick() {
  Click();
  TrackingManager::LuckySpin();
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoReward(GameConstant::ADS_LUCKY_SPIN, {}, nullptr);
}

void PopupLuckySpin::X2RewardOnclick() {
  Click();
  const LuckySpinPrize* prize = LuckySpinPrize::Find(m_reward);
  // A prize with an empty advert name requests no advert, but the result closes all the same.
  if (prize && prize->advert[0])
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoReward(prize->advert, prize->payload, nullptr);
  Show(m_result.get(), false);
  TrackingManager::LuckySpinX2();
}

void PopupLuckySpin::GotOnclick() {
  Click();
  Show(m_result.get(), false);
}

void PopupLuckySpin::NoThankOnclick() {
  Click();
  Show(m_result.get(), false);
}

void PopupLuckySpin::CloseOnclick() {
  Click();
  // The popup stays active while the popup manager shrinks it, so waiting for OnDisable could let
  // the wheel finish and pay a prize during the closing animation.
  StopWheel();
  m_spining = false;
  MainController::ClosePopup(PopupType::LuckySpin);
}
