#pragma once
// Our own ad network: a full-screen advert with a countdown (5 s by default) and a close
// button. Closing after the countdown pays the reward (opened → rewarded → closed); closing
// early pays nothing (opened → closed). The fill is a setting, so "no video" can be played.
// What is on screen is drawn by a presenter the game installs (the advert screen and the
// banner strip); without one the advert is closed at once after its countdown.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/AdMediationService.h"

namespace rh {

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Shows the advert; the presenter calls `close` when the player closes it.
  virtual void ShowAdvert(float countdownSeconds, std::function<void()> close) = 0;
  // Tells the presenter the countdown has run out (the close button now pays).
  virtual void CountdownDone() = 0;
  virtual void HideAdvert() = 0;
  virtual void SetBannerVisible(bool visible) = 0;
};

class LocalAdNetwork : public AdMediationService {
 public:
  explicit LocalAdNetwork(bool fill = true, float countdownSeconds = 5) : fill_(fill), countdown_(countdownSeconds) {}

  void SetHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
  void SetNetworkStateTracking(bool on) override { tracking_ = on; }
  void SetConsentMetadata(const std::string& key, const std::string& value) override {
    consent_.push_back({key, value});
  }
  bool IsRewardedVideoAvailable() override { return fill_ && !showing_; }
  void ShowRewardedVideo() override;
  void LoadBanner() override;
  void DisplayBanner() override;
  void HideBanner() override;
  void OnApplicationPause(bool paused) override { paused_ = paused; }

  // Advances the countdown (the game calls it every frame with unscaled time).
  void Tick(float dt);
  // The player's close button.
  void Close();

  void SetPresenter(AdPresenter* p) { presenter_ = p; }
  void SetFill(bool fill) { fill_ = fill; }
  bool showing() const { return showing_; }
  bool bannerVisible() const { return bannerVisible_; }
  float remaining() const { return remaining_; }
  const std::vector<std::pair<std::string, std::string>>& consent() const { return consent_; }

 private:
  Handlers handlers_;
  bool fill_;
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
