#pragma once
// The ad-mediation SDK as the game sees it: rewarded videos and a banner, their events,
// impressions and consent metadata. A real SDK can replace the local network behind this.
//
// Expected event orders for a rewarded video: opened → rewarded → closed (watched to the
// end), opened → closed (left early), or show-failed.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rh {

struct AdImpression {
  std::string adNetwork;
  std::string adUnit;
  std::string instanceName;
  std::optional<double> revenue;
};

class AdMediationService {
 public:
  struct Handlers {
    std::function<void()> rewardedOpened;
    std::function<void()> rewardedClosed;
    std::function<void(const std::string& placementInfo)> rewarded;
    std::function<void(const std::string& error)> rewardedShowFailed;
    std::function<void(std::optional<AdImpression>)> impression;
    std::function<void()> bannerLoaded;
    std::function<void(const std::string& error)> bannerLoadFailed;
  };
  virtual ~AdMediationService() = default;
  virtual void SetHandlers(Handlers handlers) = 0;
  virtual void SetNetworkStateTracking(bool on) = 0;
  virtual void SetConsentMetadata(const std::string& key, const std::string& value) = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;
  // The standard banner size at the bottom of the screen.
  virtual void LoadBanner() = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void OnApplicationPause(bool paused) = 0;
};

// Does nothing and never has a video.
class NoAdMediation : public AdMediationService {
 public:
  void SetHandlers(Handlers) override {}
  void SetNetworkStateTracking(bool) override {}
  void SetConsentMetadata(const std::string&, const std::string&) override {}
  bool IsRewardedVideoAvailable() override { return false; }
  void ShowRewardedVideo() override {}
  void LoadBanner() override {}
  void DisplayBanner() override {}
  void HideBanner() override {}
  void OnApplicationPause(bool) override {}
};

class AdMediation {
 public:
  static AdMediationService& Get();
  static void Install(std::unique_ptr<AdMediationService> service);  // nullptr: the default
};

}  // namespace rh
