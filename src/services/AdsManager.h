#pragma once
// The one facade between the game and the ad-mediation SDK: rewarded videos asked for by the
// game's placement names, and the banner at the bottom of the screen.
//
//   AdsManager::Instance->ShowVideoReward(GameConstant::ADS_GAME_COIN, 3, [this] { OnClaimed(); });
//   AdsManager::Instance->ShowVideoReward(GameConstant::ADS_HEART, {}, nullptr);
//   AdsManager::Instance->ShowVideoReward(GameConstant::ADS_RIVIVE, {}, this, [this] { Hide(); });
//
// After a watched advert closes, the facade itself grants the placement's reward from its
// table (screens never grant rewards) and then runs the requester's follow-up. A payload of
// the wrong kind for its placement grants nothing; an unknown placement grants nothing; in
// both cases the follow-up still runs.
//
// Requests are told apart: an advert the SDK has opened is kept until it closes, whatever
// Reset() is asked for meanwhile (the veil's time-out), so its reward and follow-up both
// arrive; a request abandoned before its advert opened ignores that advert's late events.
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/BoostItems.h"
#include "core/GameConstant.h"
#include "platform/device/Device.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/services/AdMediationService.h"

// What a request carries to its reward: a number (skin, hearts or coins), a boost, a map of
// amounts ("coin", "heart"), or a text. Which kind a placement takes is in the reward table.
using AdsPayload = std::variant<std::monostate, int, BoostItem, std::map<std::string, int>, std::string>;

// A placement's reward: the payload it takes and what it grants (called only with a payload of
// that kind). The facade's own table has the profile's rewards; a layer above this one adds its
// own when the program starts (the level run's are in play/GameController.cpp):
//
//   const AdsRewards kLevelRewards{{GameConstant::ADS_RIVIVE, AdsPayloadKind::None, &GrantRevive}};
enum class AdsPayloadKind { None, Number, DamageBoost, HealthBoost, CoinAndHeart };
struct AdsReward {
  const char* placement;
  AdsPayloadKind payload;
  void (*grant)(const AdsPayload& payload);
};
struct AdsRewards {
  AdsRewards(std::initializer_list<AdsReward> rewards);
};

class AdsManager : public rh::Component {
 public:
  RH_COMPONENT_TYPE(AdsManager)

  // The facade that serves requests: the first one created. It survives scene switches.
  static inline rh::Ref<AdsManager> Instance;

  std::string m_currentAds;          // placement of the current or last advert
  AdsPayload m_adsData;              // payload of the current request
  bool m_rewarded = false;           // the SDK reported the reward of the current advert
  bool m_adsShowing = false;         // an advert is being shown (further requests are refused)
  GameConstant::GameCallback m_doAction;  // the requester's follow-up

  static constexpr float kWatchdogSeconds = 3;       // iOS: an advert that has not opened by then is given up
  static constexpr float kBannerRetrySeconds = 0.5f;
  // An abandoned advert the SDK has still not ended after this long is taken to be lost, so
  // later adverts' events are not mistaken for its own.
  static constexpr float kForgetAbandonedSeconds = 60;

  static constexpr const char* LOG_BANNER_LOADING = "=========ADS:: BANNER LOADING...";
  static constexpr const char* LOG_BANNER_LOADED = "=========ADS:: BANNER LOADED";
  static constexpr const char* LOG_BANNER_LOAD_FAIL = "=========ADS:: BANNER LOAD FAIL::";

  // Where the "=========ADS::" lines go (standard output when empty; tests record them).
  static inline std::function<void(const std::string&)> s_log;
  // Development builds grant the reward at once, without an advert.
  static inline bool s_grantDirectly = rh::kDevShortcuts;

  // Asks for a rewarded advert. While one is showing, or when the SDK has no video, the
  // no-video notice is raised instead and nothing changes (doAction does not run).
  void ShowVideoReward(const std::string& placement, AdsPayload payload = {},
                       GameConstant::GameCallback doAction = nullptr);
  // The same with a follow-up that belongs to `owner` (a panel, a popup, an in-level offer):
  // it is skipped when the owner has been destroyed by the time the advert closes.
  void ShowVideoReward(const std::string& placement, AdsPayload payload, const rh::Object* owner,
                       GameConstant::GameCallback doAction);
  // Banner calls do nothing unless MainModel::showAdBanner is on.
  void LoadBaner();
  void ShowBanner();
  void HideBanner();
  // Abandons the current request unless its advert has opened and is still on screen.
  void Reset();

  // The placement's reward alone, as after a watched advert. False when nothing was granted
  // (an unknown placement, or a payload of the wrong kind: a warning on stderr).
  static bool GrantReward(const std::string& placement, const AdsPayload& payload);

  // SDK events.
  void OnRewardedVideoOpened();
  void OnRewardedVideoRewarded(const std::string& placementInfo);
  void OnRewardedVideoShowFailed(const std::string& error);
  void OnRewardedVideoClosed();
  void OnImpression(const std::optional<rh::AdImpression>& impression);
  void OnBannerLoaded();
  void OnBannerLoadFailed(const std::string& error);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // An advert (or its loading veil) is on the screen: keys such as back belong to it then.
  static bool AdvertOnScreen() {
    AdsManager* ads = Instance.get();
    return ads && ads->m_adsShowing;
  }

  // True when the SDK has opened the current request's advert.
  bool adOpened() const { return m_opened; }

 private:
  // One advert handed to the SDK, waiting for its closed or show-failed event. The SDK shows
  // one advert at a time and reports each one's events in order, so the oldest entry owns
  // every event that arrives.
  struct Show {
    int request = 0;
    double abandonedAt = -1;  // real time it was given up at; -1 while its request is live
  };

  // The request the arriving event belongs to, if it is the live one (and not abandoned).
  bool EventIsLive() const;
  // Ends the show the SDK just finished (its closed or show-failed event).
  void EndShow();
  // Gives up the live request before its advert opened: it grants nothing, ever.
  void Abandon(bool hideLoading);
  void BackToIdle(bool hideLoading);
  void ForgetLostShows();
  void Mute(bool mute);
  void CancelWatchdog();
  void Log(const std::string& line) const;

  rh::Routine Watchdog(int request);
  rh::Routine RetryBanner();

  bool m_serving = false;  // this one is Instance and holds the SDK's handlers
  int m_request = 0;       // id of the live request, 0 when idle
  int m_lastRequest = 0;
  bool m_opened = false;
  std::deque<Show> m_shows;
  rh::RoutineHandle m_watchdog;
};
