#pragma once
// The advert facade under test: a scripted ad-mediation SDK whose events the test sends by
// hand, a fixture with a fresh game, the home scene open and every hub event recorded, and
// the facade's log lines collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameTest.h"
#include "platform/services/AdMediationService.h"
#include "services/AdsManager.h"

namespace adstest {

// Records what the facade asks of the SDK; the test plays the SDK's side.
class ScriptedAds final : public rh::AdMediationService {
 public:
  void SetHandlers(Handlers h) override {
    handlers = std::move(h);
    ++handlerSets;
  }
  void SetNetworkStateTracking(bool on) override { calls.push_back(on ? "tracking on" : "tracking off"); }
  void SetConsentMetadata(const std::string& key, const std::string& value) override {
    consent.push_back({key, value});
  }
  bool IsRewardedVideoAvailable() override { return available; }
  void ShowRewardedVideo() override { calls.push_back("show"); }
  void LoadBanner() override { calls.push_back("load banner"); }
  void DisplayBanner() override { calls.push_back("display banner"); }
  void HideBanner() override { calls.push_back("hide banner"); }
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }

  // The SDK's events.
  void Opened() { if (handlers.rewardedOpened) handlers.rewardedOpened(); }
  void Rewarded() { if (handlers.rewarded) handlers.rewarded("DefaultRewardedVideo"); }
  void Closed() { if (handlers.rewardedClosed) handlers.rewardedClosed(); }
  void ShowFailed() { if (handlers.rewardedShowFailed) handlers.rewardedShowFailed("Show Fail - No ads to show"); }
  void Watched() {
    Opened();
    Rewarded();
    Closed();
  }
  void Impression(std::optional<rh::AdImpression> i) { if (handlers.impression) handlers.impression(std::move(i)); }
  void BannerLoaded() { if (handlers.bannerLoaded) handlers.bannerLoaded(); }
  void BannerFailed(const std::string& e) { if (handlers.bannerLoadFailed) handlers.bannerLoadFailed(e); }

  int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
  // The calls made since the last Take.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }

  Handlers handlers;
  int handlerSets = 0;
  bool available = true;
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, std::string>> consent;
};

// Puts a scripted SDK behind the advert facade, whose rewards then come only from watched
// adverts; EndScriptedAds() puts the defaults back.
inline ScriptedAds* StartScriptedAds() {
  auto s = std::make_unique<ScriptedAds>();
  ScriptedAds* sdk = s.get();
  rh::AdMediation::Install(std::move(s));
  AdsManager::s_grantDirectly = false;
  return sdk;
}
inline void EndScriptedAds() {
  AdsManager::s_grantDirectly = rh::kDevShortcuts;
  rh::AdMediation::Install(nullptr);
}

class AdsTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    sdk = StartScriptedAds();
    AdsManager::s_log = [this](const std::string& line) { log.push_back(line); };
    Open("Home");
    hub.WatchMainController();
    hub.WatchGameController();
  }
  void TearDown() override {
    GameTest::TearDown();
    AdsManager::s_log = nullptr;
    EndScriptedAds();
  }

  static AdsManager* CreateAds() {
    return rh::GameObject::Create("ads-manager")->AddComponent<AdsManager>();
  }
  // Frames of 1/60 s for about `seconds`.
  static void Seconds(float seconds) { Frames(int(seconds * 60 + 0.5f)); }

  // Hub events since the last call, without the loading veil's.
  std::vector<std::string> Granted() {
    std::vector<std::string> out = hub.Take();
    std::erase_if(out, [](const std::string& l) { return l.rfind("activeLoadingEvent", 0) == 0; });
    return out;
  }
  int Count(const std::string& line) { return int(std::count(hub.log.begin(), hub.log.end(), line)); }

  ScriptedAds* sdk = nullptr;
  std::vector<std::string> log;  // the facade's "=========ADS::" lines
};

}  // namespace adstest
