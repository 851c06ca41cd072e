#include "platform/services/LocalAdNetwork.h"

#include "platform/app/MainThread.h"

namespace rh {

void LocalAdNetwork::ShowRewardedVideo() {
  if (showing_) return;
  if (!fill_) {
    // SDK events arrive later on the main thread, never inside the call.
    MainThread::Post([h = handlers_.rewardedShowFailed] { if (h) h("no fill"); });
    return;
  }
  showing_ = true;
  rewardedSent_ = false;
  remaining_ = countdown_;
  if (presenter_) presenter_->ShowAdvert(countdown_, [this] { Close(); });
  MainThread::Post([this] {
    if (handlers_.rewardedOpened) handlers_.rewardedOpened();
    if (handlers_.impression) handlers_.impression(AdImpression{"local", "rewarded", "roll-home-house-ad", std::nullopt});
  });
}

void LocalAdNetwork::Tick(float dt) {
  if (!showing_ || rewardedSent_ || paused_) return;
  remaining_ -= dt;
  if (remaining_ > 0) return;
  remaining_ = 0;
  rewardedSent_ = true;
  if (handlers_.rewarded) handlers_.rewarded("default");
  if (presenter_) presenter_->CountdownDone();
  else Close();  // nobody to press the button: a watched advert closes itself
}

void LocalAdNetwork::Close() {
  if (!showing_) return;
  showing_ = false;
  if (presenter_) presenter_->HideAdvert();
  if (handlers_.rewardedClosed) handlers_.rewardedClosed();
}

void LocalAdNetwork::LoadBanner() {
  bannerLoaded_ = true;
  MainThread::Post([h = handlers_.bannerLoaded] { if (h) h(); });
}

void LocalAdNetwork::DisplayBanner() {
  if (!bannerLoaded_) return;
  bannerVisible_ = true;
  if (presenter_) presenter_->SetBannerVisible(true);
}

void LocalAdNetwork::HideBanner() {
  bannerVisible_ = false;
  if (presenter_) presenter_->SetBannerVisible(false);
}

}  // namespace rh
