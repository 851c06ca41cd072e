/*
 * Runs a rewarded advert as a small state machine: ShowRewardedVideo starts the countdown, Tick
 * runs it down and sends the reward, and Close ends the advert. showing_ and rewardedSent_ carry
 * the state between these calls, and the outcomes leave through Send. Banners keep separate flags
 * and do not touch the countdown.
 */
#include "platform/services/LocalAdNetwork.h"

#include "platform/app/MainThread.h"

namespace rh {

LocalAdNetwork::LocalAdNetwork(bool fill, float countdownSeconds)
    : fill_(fill), countdown_(countdownSeconds > 0 ? countdownSeconds : 0) {}

void LocalAdNetwork::Send(std::function<void(const Handlers&)> event) {
  MainThread::Post([weak = std::weak_ptr<Handlers>(handlers_), event = std::move(event)] {
    if (std::shared_ptr<Handlers> h = weak.lock()) event(*h);
  });
}

void LocalAdNetwork::ShowRewardedVideo() {
  if (showing_) {
    Send([](const Handlers& h) { if (h.rewardedShowFailed) h.rewardedShowFailed("an advert is already showing"); });
    return;
  }
  if (!fill_) {
    Send([](const Handlers& h) { if (h.rewardedShowFailed) h.rewardedShowFailed("no fill"); });
    return;
  }
  showing_ = true;
  // Reset for each advert; left true from the last one, it would make Tick return at once and the
  // countdown would stand still.
  rewardedSent_ = false;
  remaining_ = countdown_;
  Send([](const Handlers& h) {
    if (h.rewardedOpened) h.rewardedOpened();
    if (h.impression) h.impression(AdImpression{"local", "rewarded", "roll-home-house-ad", std::nullopt});
  });
  if (presenter_) {
    // The weak pointer is locked before this is used: handlers_ is owned by the network, so a
    // failed lock means this is gone too.
    presenter_->ShowAdvert(countdown_, [weak = std::weak_ptr<Handlers>(handlers_), this] {
      if (weak.lock()) Close();
    });
    presenter_->UpdateCountdown(remaining_);
  }
}

void LocalAdNetwork::Tick(float dt) {
  if (!showing_ || rewardedSent_ || paused_) return;
  // A negative dt counts as zero, so the countdown cannot grow. With 0.5 s left, a dt of 0.7 gives
  // -0.2, which is raised to 0 and pays the reward in this same tick.
  remaining_ -= dt > 0 ? dt : 0;
  if (remaining_ < 0) remaining_ = 0;
  if (presenter_) presenter_->UpdateCountdown(remaining_);
  if (remaining_ > 0) return;
  rewardedSent_ = true;
  Send([](const Handlers& h) { if (h.rewarded) h.rewarded("default"); });
  if (presenter_) presenter_->CountdownDone();
  else Close();  // nobody to press the button: a watched advert closes itself
}

void LocalAdNetwork::Close() {
  // A second close does nothing, so one advert sends rewardedClosed once.
  if (!showing_) return;
  showing_ = false;
  if (presenter_) presenter_->HideAdvert();
  Send([](const Handlers& h) { if (h.rewardedClosed) h.rewardedClosed(); });
}

void LocalAdNetwork::LoadBanner() {
  if (!bannerFill_) {
    Send([](const Handlers& h) { if (h.bannerLoadFailed) h.bannerLoadFailed("no banner fill"); });
    return;
  }
  bannerLoaded_ = true;
  Send([](const Handlers& h) { if (h.bannerLoaded) h.bannerLoaded(); });
}

void LocalAdNetwork::DisplayBanner() {
  if (!bannerLoaded_) return;  // nothing to show yet
  bannerVisible_ = true;
  if (presenter_) presenter_->SetBannerVisible(true);
}

void LocalAdNetwork::HideBanner() {
  bannerVisible_ = false;
  if (presenter_) presenter_->SetBannerVisible(false);
}

void LocalAdNetwork::SetPresenter(AdPresenter* p) {
  presenter_ = p;
  // A presenter installed late catches up with the banner state chosen before it existed.
  if (presenter_) presenter_->SetBannerVisible(bannerVisible_);
}

}  // namespace rh
