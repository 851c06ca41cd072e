#pragma once
// Our own ad network: a full-screen advert with a countdown (5 s by default) and a close
// button. Closing after the countdown pays the reward (opened → rewarded → closed); closing
// early pays nothing (opened → closed). The fills of videos and banners are settings, so
// "no video" and failing banner loads can be played.
//
// Like a real SDK it never calls back inside a call: every event is posted to the main
// thread, in the order it happened, and is dropped if the network is gone by then.
//
// What is on screen is drawn by a presenter the game installs (the advert screen and the
// banner strip); without one the advert closes itself once its countdown has run out.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AdMediationService.h"

namespace rh {

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Shows the advert; the presenter calls `close` when the player closes it.
  virtual void ShowAdvert(float countdownSeconds, std::function<void()> close) = 0;
  // The seconds left before the close button pays, after every tick of the countdown.
  virtual void UpdateCountdown(float remainingSeconds) {}
  // Tells the presenter the countdown has run out (the close button now pays).
  virtual void CountdownDone() = 0;
  virtual void HideAdvert() = 0;
  virtual void SetBannerVisible(bool visible) = 0;
};

class LocalAdNetwork : public AdMediationService {
 public:
  explicit LocalAdNetwork(bool fill = true, float countdownSeconds = 5);

  void SetHandlers(Handlers handlers) override { *handlers_ = std::move(handlers); }
  void SetNetworkStateTracking(bool on) override { tracking_ = on; }
  void SetConsentMetadata(const std::string& key, const std::string& value) override {
    consent_.push_back({key, value});
  }
  bool IsRewardedVideoAvailable() override { return fill_ && !showing_; }
  void ShowRewardedVideo() override;
  void LoadBanner() override;
  void DisplayBanner() override;
  void HideBanner() override;
  // A paused application holds the countdown.
  void OnApplicationPause(bool paused) override { paused_ = paused; }

  // Advances the countdown (the game calls it every frame with unscaled time).
  void Tick(float dt);
  // The player's close button.
  void Close();

  // The presenter must outlive its installation (it uninstalls itself with nullptr).
  void SetPresenter(AdPresenter* p);
  AdPresenter* presenter() const { return presenter_; }
  void SetFill(bool fill) { fill_ = fill; }
  void SetBannerFill(bool fill) { bannerFill_ = fill; }
  bool showing() const { return showing_; }
  bool bannerLoaded() const { return bannerLoaded_; }
  bool bannerVisible() const { return bannerVisible_; }
  bool networkStateTracking() const { return tracking_; }
  float remaining() const { return remaining_; }
  const std::vector<std::pair<std::string, std::string>>& consent() const { return consent_; }

 private:
  // Posts one event to the main thread; it reaches whatever handlers are set by then.
  void Send(std::function<void(const Handlers&)> event);

  // Shared so that posted events and the presenter's close button can tell the network is gone.
  std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
  bool fill_;
  bool bannerFill_ = true;
  float countdown_;
  float remaining_ = 0;
  bool showing_ = false;
  bool rewardedSent_ = false;
  bool bannerLoaded_ = false;
  bool bannerVisible_ = false;
  bool tracking_ = false;
  bool paused_ = false;
  AdPresenter* presenter_ = nullptr;
  std::vector<std::pair<std::string, std::string>> consent_;
};

}  // namespace rh
