/*
 * Turns a request for a rewarded advert into SDK calls, follows it to its closed or failed event,
 * then grants the placement's reward and runs the requester's follow-up. The first instance to
 * wake serves all requests and receives the SDK's events. ShowVideoReward gives each request an id
 * and queues a Show; the rewarded-video handlers change the request only while the front of that
 * queue belongs to it. A close, a failure, the watchdog and an early Reset all return to idle
 * through BackToIdle. Rewards are looked up by placement name and checked against the payload's
 * kind before they run. The banner is a separate path that retries failed loads.
 */
#include "services/AdsManager.h"

#include <cassert>
#include <cstdio>

#include "core/MainController.h"
#include "core/MainModel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/time/Time.h"
#include "services/AdScreen.h"
#include "services/SoundManager.h"
#include "services/TrackingManager.h"

RH_REGISTER_COMPONENT(AdsManager);

namespace {

// ---------------------------------------------------------------- the reward table

using PayloadKind = AdsPayloadKind;

// std::get throws on another kind of payload; GrantReward checks with Fits before it calls a
// grant, so the table's functions can read without testing.
int Number(const AdsPayload& p) { return std::get<int>(p); }
const std::map<std::string, int>& Amounts(const AdsPayload& p) { return std::get<std::map<std::string, int>>(p); }

using G = GameConstant;
// Each row names the payload kind its function may rely on, so the two must be changed together. A
// request for ADS_GET_SKIN with 7 calls BuyCoinSkin(0, 7).
const AdsReward kRewards[] = {
    {G::ADS_HEART, PayloadKind::None, [](const AdsPayload&) { MainController::BonusHeart(G::BONUS_HEART_ADS); }},
    {G::ADS_COINS_500, PayloadKind::None, [](const AdsPayload&) { MainController::BonusCoin(G::BONUS_COIN_ADS); }},
    {G::ADS_DAILY_REWARD_X2, PayloadKind::None, [](const AdsPayload&) { MainController::ClaimX2DailyReward(); }},
    {G::ADS_TRY_SKIN, PayloadKind::Number, [](const AdsPayload& p) { MainController::TrySkin(Number(p)); }},
    {G::ADS_GET_SKIN, PayloadKind::Number, [](const AdsPayload& p) { MainController::BuyCoinSkin(0, Number(p)); }},
    {G::ADS_SKIP_LEVEL, PayloadKind::None, [](const AdsPayload&) { MainController::SkipLevel(); }},
    {G::ADS_X2_LEVEL_REWARD, PayloadKind::None, [](const AdsPayload&) { MainController::X2LevelReward(); }},
    {G::ADS_GAME_HEART, PayloadKind::Number,
     [](const AdsPayload& p) { MainController::UpdateHeart(Number(p), std::nullopt); }},
    {G::ADS_GAME_TRY_SKIN, PayloadKind::Number, [](const AdsPayload& p) { MainController::TrySkin(Number(p)); }},
    {G::ADS_LUCKY_SPIN, PayloadKind::None, [](const AdsPayload&) { MainController::DoLuckySpin(); }},
    {G::ADS_HEART_ONLY, PayloadKind::Number,
     [](const AdsPayload& p) { MainController::UpdateHeart(Number(p), std::nullopt); }},
    {G::ADS_COIN_ONLY, PayloadKind::Number, [](const AdsPayload& p) { MainController::UpdateCoin(Number(p)); }},
    {G::ADS_COIN_HEART, PayloadKind::CoinAndHeart,
     [](const AdsPayload& p) {
       // Copied first: the coin event's handlers may start another request.
       const std::map<std::string, int> amounts = Amounts(p);
       // at() finds both keys because Fits has already required them.
       MainController::UpdateCoin(amounts.at("coin"));
       MainController::UpdateHeart(amounts.at("heart"), std::nullopt);
     }},
    {G::ADS_GET_KEY_TREASURE, PayloadKind::None, [](const AdsPayload&) { MainController::UpdateKeyTreasure(3); }},
    {G::ADS_SPECIAL_SHOP_BUY_SKIN, PayloadKind::Number,
     [](const AdsPayload& p) { MainController::BuyCoinSkin(0, Number(p)); }},
    {G::ADS_SPECIAL_SHOP_BUY_COIN, PayloadKind::Number,
     [](const AdsPayload& p) { MainController::UpdateCoin(Number(p)); }},
    {G::ADS_UNLOCK_THEME, PayloadKind::None, [](const AdsPayload&) { MainController::UnlockTheme(); }},
};

// The rewards the layers above add (AdsRewards).
std::vector<AdsReward>& AddedRewards() {
  // Created on first use, so AdsRewards objects in other source files can add to it during
  // start-up, whatever order they are constructed in.
  static std::vector<AdsReward> added;
  return added;
}

// The facade's own table is searched first, then the added rewards; an unknown placement gives
// null. A pointer to an added reward is good only until the next one is added, since the vector
// may move its elements.
const AdsReward* FindReward(const std::string& placement) {
  for (const AdsReward& r : kRewards)
    if (placement == r.placement) return &r;
  for (const AdsReward& r : AddedRewards())
    if (placement == r.placement) return &r;
  return nullptr;
}

bool Fits(PayloadKind kind, const AdsPayload& p) {
  switch (kind) {
    // Strict both ways: a placement without a payload refuses one, so ADS_HEART asked for with the
    // number 3 grants nothing.
    case PayloadKind::None: return std::holds_alternative<std::monostate>(p);
    case PayloadKind::Number: return std::holds_alternative<int>(p);
    case PayloadKind::DamageBoost: {
      // Two variants are nested here: the payload must hold a boost, and that boost must be of the
      // right sort. get_if gives null for any other payload, which ends the test early.
      const BoostItem* b = std::get_if<BoostItem>(&p);
      return b && std::holds_alternative<BoostDamageItem>(*b);
    }
    case PayloadKind::HealthBoost: {
      const BoostItem* b = std::get_if<BoostItem>(&p);
      return b && std::holds_alternative<BoostHealthItem>(*b);
    }
    case PayloadKind::CoinAndHeart: {
      const auto* m = std::get_if<std::map<std::string, int>>(&p);
      // Other keys in the map are allowed, and the amounts themselves are not checked.
      return m && m->count("coin") && m->count("heart");
    }
  }
  return false;
}

const char* KindName(PayloadKind kind) {
  switch (kind) {
    case PayloadKind::None: return "no payload";
    case PayloadKind::Number: return "a number";
    case PayloadKind::DamageBoost: return "a damage boost";
    case PayloadKind::HealthBoost: return "a health boost";
    case PayloadKind::CoinAndHeart: return "a map with \"coin\" and \"heart\"";
  }
  return "?";
}

std::string Describe(const AdsPayload& p) {
  if (std::holds_alternative<std::monostate>(p)) return "no payload";
  if (const int* n = std::get_if<int>(&p)) return "the number " + std::to_string(*n);
  if (const BoostItem* b = std::get_if<BoostItem>(&p)) {
    if (std::holds_alternative<BoostDamageItem>(*b)) return "a damage boost";
    if (std::holds_alternative<BoostHealthItem>(*b)) return "a health boost";
    return "an empty boost";
  }
  if (const auto* m = std::get_if<std::map<std::string, int>>(&p)) {
    std::string keys;
    // The first key gets no comma before it: the keys coin and heart come out as "coin", "heart".
    for (auto& [k, v] : *m) keys += (keys.empty() ? "\"" : ", \"") + k + "\"";
    return "a map of {" + keys + "}";
  }
  // Text is the only kind left at this point, so std::get cannot throw. A new alternative in
  // AdsPayload needs its own branch above.
  return "the text \"" + std::get<std::string>(p) + "\"";
}

// The children's-privacy declarations handed to the mediated networks.
constexpr const char* kConsentKeys[] = {"AppLovin_AgeRestrictedUser", "AdMob_TFCD", "AdMob_TFUA", "AdColony_COPPA",
                                        "UnityAds_coppa"};

// Real time, so a paused game (time scale 0) cannot hold the facade's timers.
rh::WaitUntil UntilRealtime(double at) {
  // The deadline is an absolute time captured by value, so it stays fixed however often the
  // condition is tested.
  return rh::WaitUntil([at] { return rh::Time::realtimeSinceStartup() >= at; });
}

}  // namespace

AdsRewards::AdsRewards(std::initializer_list<AdsReward> rewards) {
  for (const AdsReward& r : rewards) {
    // With asserts on, a duplicate placement stops the program. With them off the duplicate is
    // stored but never used, because FindReward returns the first match.
    assert(!FindReward(r.placement) && "a placement has one reward");
    AddedRewards().push_back(r);
  }
}

// ---------------------------------------------------------------- start-up

void AdsManager::Awake() {
  rh::DontDestroyOnLoad(gameObject());
  m_adsShowing = false;
  // A later instance keeps m_serving false, which is what makes its OnDestroy and
  // OnApplicationPause do nothing.
  if (Instance) return;  // the first one keeps serving
  Instance = this;
  m_serving = true;

  rh::AdMediationService& sdk = rh::AdMediation::Get();
  // The handlers hold a Ref instead of a bare this, so an event that comes after the facade is
  // destroyed finds null and is dropped.
  const rh::Ref<AdsManager> self(this);
  rh::AdMediationService::Handlers h;
  h.rewardedOpened = [self] { if (AdsManager* m = self.get()) m->OnRewardedVideoOpened(); };
  h.rewardedClosed = [self] { if (AdsManager* m = self.get()) m->OnRewardedVideoClosed(); };
  h.rewarded = [self](const std::string& info) { if (AdsManager* m = self.get()) m->OnRewardedVideoRewarded(info); };
  h.rewardedShowFailed = [self](const std::string& e) { if (AdsManager* m = self.get()) m->OnRewardedVideoShowFailed(e); };
  h.impression = [self](std::optional<rh::AdImpression> i) { if (AdsManager* m = self.get()) m->OnImpression(i); };
  h.bannerLoaded = [self] { if (AdsManager* m = self.get()) m->OnBannerLoaded(); };
  h.bannerLoadFailed = [self](const std::string& e) { if (AdsManager* m = self.get()) m->OnBannerLoadFailed(e); };
  sdk.SetHandlers(std::move(h));
  sdk.SetNetworkStateTracking(true);
  for (const char* key : kConsentKeys) sdk.SetConsentMetadata(key, "false");

  // Our own network needs something to show its adverts on.
  if (dynamic_cast<rh::LocalAdNetwork*>(&sdk) && !GetComponent<AdScreen>()) gameObject()->AddComponent<AdScreen>();
}

void AdsManager::OnDestroy() {
  // Only the serving instance may clear Instance and the handlers; a duplicate doing so would cut
  // the first one off from its events.
  if (!m_serving) return;
  m_serving = false;
  Instance.reset();
  rh::AdMediation::Get().SetHandlers({});
}

void AdsManager::OnApplicationPause(bool paused) {
  if (m_serving) rh::AdMediation::Get().OnApplicationPause(paused);
}

// ---------------------------------------------------------------- rewarded video

void AdsManager::ShowVideoReward(const std::string& placement, AdsPayload payload, GameConstant::GameCallback doAction) {
  // This path touches no request state and raises no loading veil. As after a real advert, the
  // follow-up runs even if the reward was refused.
  if (s_grantDirectly) {
    GrantReward(placement, payload);
    if (doAction) doAction();
    return;
  }
  rh::AdMediationService& sdk = rh::AdMediation::Get();
  // Tested before anything is assigned, so a refused request leaves the running one's placement,
  // payload and follow-up intact.
  if (m_adsShowing || !sdk.IsRewardedVideoAvailable()) {
    MainController::ShowNoVideoReward();
    return;
  }
  // Runs before the new show is queued, so a lost advert does not stay at the front and claim the
  // new one's events.
  ForgetLostShows();
  // Incremented before use, so ids start at 1 and 0 can mean idle.
  m_request = ++m_lastRequest;
  m_opened = false;
  m_doAction = std::move(doAction);
  m_adsShowing = true;
  MainController::ActiveLoading(true);
  m_currentAds = placement;
  m_adsData = std::move(payload);
  m_rewarded = false;
  // Only iOS mutes the game here and starts the watchdog; elsewhere an advert that never opens is
  // given up only through Reset.
  if (rh::Device::IsIOS()) {
    Mute(true);
    CancelWatchdog();
    m_watchdog = StartCoroutine(Watchdog(m_request));
  }
  // Queued before the SDK is called, so an event raised inside that call already finds its request
  // live.
  m_shows.push_back({m_request});
  sdk.ShowRewardedVideo();
}

void AdsManager::ShowVideoReward(const std::string& placement, AdsPayload payload, const rh::Object* owner,
                                 GameConstant::GameCallback doAction) {
  GameConstant::GameCallback guarded;
  if (doAction && owner) {
    // The owner's id is captured, not its pointer, and looked up when the follow-up runs. A
    // destroyed owner loses only the follow-up; the reward is still granted. With a null owner the
    // follow-up is not guarded.
    guarded = [id = owner->id(), action = std::move(doAction)] {
      if (rh::Object::Find(id)) action();
    };
  } else {
    guarded = std::move(doAction);
  }
  ShowVideoReward(placement, std::move(payload), std::move(guarded));
}

void AdsManager::Reset() {
  // An advert on screen is the player's: it ends with its own close, reward and follow-up.
  if (m_request != 0 && m_opened) return;
  CancelWatchdog();
  if (m_request != 0) {
    // The loading veil is left as it is, for the caller to deal with.
    Abandon(false);
    return;
  }
  // With no live request there is no show to mark, so only the flags, the follow-up and the iOS
  // mute are put back.
  m_adsShowing = false;
  m_doAction = nullptr;
  if (rh::Device::IsIOS()) Mute(false);
}

bool AdsManager::EventIsLive() const {
  // Say request 1 was abandoned and request 2 started, so the queue holds 1, 2. The late close of
  // 1 finds 1 at the front, not 2, and only removes that entry; the next events then count for 2.
  return m_request != 0 && !m_shows.empty() && m_shows.front().request == m_request && m_shows.front().abandonedAt < 0;
}

void AdsManager::EndShow() {
  // An end event can arrive with nothing queued, and pop_front on an empty deque is undefined.
  if (!m_shows.empty()) m_shows.pop_front();
}

void AdsManager::OnRewardedVideoOpened() {
  if (!EventIsLive()) return;
  // From here on Reset leaves the request alone and the watchdog no longer gives it up.
  m_opened = true;
  if (rh::Device::IsIOS()) CancelWatchdog();
}

void AdsManager::OnRewardedVideoRewarded(const std::string&) {
  // Only noted here; the grant waits for the closed event. A reward reported after the close finds
  // no live request and is ignored.
  if (EventIsLive()) m_rewarded = true;
}

void AdsManager::OnRewardedVideoShowFailed(const std::string&) {
  // Must be read before EndShow, which removes the front entry the answer depends on.
  const bool live = EventIsLive();
  EndShow();
  if (live) BackToIdle(true);
}

void AdsManager::OnRewardedVideoClosed() {
  const bool live = EventIsLive();
  EndShow();
  if (!live) return;  // a stray event, or the advert of an abandoned request
  // Taken out first, because BackToIdle clears m_doAction.
  GameConstant::GameCallback action = std::move(m_doAction);
  // Idle before anything is granted, so a reward handler or the follow-up can ask for the next
  // advert without being refused as already showing.
  BackToIdle(true);
  // BackToIdle leaves m_rewarded as it was, so it still speaks for the advert that just closed.
  if (!m_rewarded) return;  // left early: no reward, no follow-up
  // Copies: the reward's handlers may start the next request.
  const std::string placement = m_currentAds;
  const AdsPayload payload = m_adsData;
  GrantReward(placement, payload);
  if (action) action();
}

// Leaves m_shows, m_rewarded, m_currentAds and m_adsData alone: the queue follows the SDK's
// adverts, not the request, and OnRewardedVideoClosed reads the others after this call.
void AdsManager::BackToIdle(bool hideLoading) {
  CancelWatchdog();
  m_request = 0;
  m_opened = false;
  m_adsShowing = false;
  m_doAction = nullptr;
  if (hideLoading) MainController::ActiveLoading(false);
  if (rh::Device::IsIOS()) Mute(false);
}

void AdsManager::Abandon(bool hideLoading) {
  // The entry is marked, not removed, because the SDK may still report this advert's end and that
  // event has to find its own entry. The marking comes before BackToIdle, which sets m_request to
  // 0.
  for (Show& s : m_shows)
    if (s.request == m_request) s.abandonedAt = rh::Time::realtimeSinceStartup();
  BackToIdle(hideLoading);
}

void AdsManager::ForgetLostShows() {
  const double now = rh::Time::realtimeSinceStartup();
  // A show abandoned at 100 seconds is dropped by the first request made at 160 or later. Live
  // shows have -1 and are never dropped here.
  std::erase_if(m_shows, [now](const Show& s) { return s.abandonedAt >= 0 && now - s.abandonedAt >= kForgetAbandonedSeconds; });
}

rh::Routine AdsManager::Watchdog(int request) {
  co_await UntilRealtime(rh::Time::realtimeSinceStartup() + kWatchdogSeconds);
  // Cleared before Abandon, which ends in CancelWatchdog and would otherwise stop the very
  // coroutine that is running.
  m_watchdog.reset();
  // The id was fixed when the watchdog started, so a late wake-up cannot give up a newer request.
  if (m_request == request && !m_opened) Abandon(true);
}

void AdsManager::CancelWatchdog() { StopCoroutine(m_watchdog); }

void AdsManager::Mute(bool mute) {
  SoundManager::MuteMusic(mute, false);
  SoundManager::MuteSound(mute, false);
}

void AdsManager::OnImpression(const std::optional<rh::AdImpression>& impression) {
  if (!impression) {
    // An impression without data is still reported, as an empty record.
    TrackingManager::AdsImpression(std::nullopt);
    return;
  }
  TrackingManager::AdsImpression(
      AdImpressionRecord{impression->adNetwork, impression->adUnit, impression->instanceName, impression->revenue});
}

// ---------------------------------------------------------------- rewards

bool AdsManager::GrantReward(const std::string& placement, const AdsPayload& payload) {
  const AdsReward* reward = FindReward(placement);
  if (!reward) return false;
  // This check is what lets the grant functions read their payload directly; without it a wrong
  // kind would throw inside them.
  if (!Fits(reward->payload, payload)) {
    std::fprintf(stderr, "AdsManager: \"%s\" takes %s, not %s; nothing granted\n", placement.c_str(),
                 KindName(reward->payload), Describe(payload).c_str());
    return false;
  }
  reward->grant(payload);
  return true;
}

// ---------------------------------------------------------------- banner

void AdsManager::LoadBaner() {
  // Read on every call, so turning the flag off also ends the retries that come back here.
  if (!MainModel::showAdBanner) return;
  Log(LOG_BANNER_LOADING);
  rh::AdMediation::Get().LoadBanner();
}

void AdsManager::ShowBanner() {
  if (MainModel::showAdBanner) rh::AdMediation::Get().DisplayBanner();
}

void AdsManager::HideBanner() {
  if (MainModel::showAdBanner) rh::AdMediation::Get().HideBanner();
}

void AdsManager::OnBannerLoaded() {
  Log(LOG_BANNER_LOADED);
  HideBanner();  // hidden until a screen asks for it
}

void AdsManager::OnBannerLoadFailed(const std::string& error) {
  Log(std::string(LOG_BANNER_LOAD_FAIL) + error);
  // Each failure starts one more try after kBannerRetrySeconds, with no limit on the number while
  // loading keeps failing.
  StartCoroutine(RetryBanner());
}

rh::Routine AdsManager::RetryBanner() {
  co_await UntilRealtime(rh::Time::realtimeSinceStartup() + kBannerRetrySeconds);
  LoadBaner();
}

void AdsManager::Log(const std::string& line) const {
  if (s_log) {
    s_log(line);
    return;
  }
  std::fprintf(stdout, "%s\n", line.c_str());
  // Flushed line by line, so the log is up to date even when the output goes to a buffered file or
  // pipe.
  std::fflush(stdout);
}
