#pragma once
// What our own ad network shows: a full-screen advert on top of everything (a house advert
// for the game, a countdown and the close button "button-close"), and the banner strip at
// the bottom of the screen, whose height it reserves while shown (rh::SafeArea) so the
// screens keep their controls above it. It installs itself as the local network's presenter and drives
// the network's countdown with unscaled time, so a paused game does not hold the advert.
//
// Keep it on an object that survives scene switches (the facade adds one to its own object
// when our network is installed); destroyed mid-advert, it ends the advert unwatched.
// The overlay is built in code from the advert art (flat shapes where a picture is missing)
// and takes every touch while it is up. Headless scripts close it with `click button-close`
// (or `click ad-screen/button-close` when another screen has a button of that name).
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

class AdScreen : public rh::Component, public rh::AdPresenter {
 public:
  RH_COMPONENT_TYPE(AdScreen)

  static constexpr int kAdvertSortingOrder = 32000;  // above every screen and the loading veil
  static constexpr int kBannerSortingOrder = 31000;
  static constexpr const char* kAdvertName = "ad-screen";
  static constexpr const char* kBannerName = "ad-banner";
  static constexpr const char* kCloseName = "button-close";

  // Builds the overlay and the banner strip (both hidden) and takes the presenter's place.
  void Awake() override;
  // Takes the presenter's place again if the network was replaced; ticks the countdown.
  void Update() override;
  void OnDestroy() override;

  void ShowAdvert(float countdownSeconds, std::function<void()> close) override;
  void UpdateCountdown(float remainingSeconds) override;
  void CountdownDone() override;
  void HideAdvert() override;
  void SetBannerVisible(bool visible) override;

  void CloseOnclick();

  rh::GameObject* advert() const { return m_advert.get(); }
  rh::GameObject* banner() const { return m_banner.get(); }
  // The countdown as shown ("" once it has run out).
  std::string countdownText() const;

 private:
  // The local network, when it is the installed SDK.
  static rh::LocalAdNetwork* Network();
  void BuildAdvert();
  void BuildBanner();
  // Tells the screens how much of the bottom the banner covers (nothing while it is hidden).
  void ReserveBannerStrip();

  rh::Ref<rh::GameObject> m_advert;
  rh::Ref<rh::GameObject> m_banner;
  rh::Ref<rh::GameObject> m_countdown;
  rh::Ref<rh::Text> m_countdownText;
  rh::Ref<rh::UIImage> m_ring;  // empties as the countdown runs
  rh::Ref<rh::Text> m_notice;
  std::function<void()> m_close;
  int m_shownSeconds = -1;
  float m_countdownTotal = 0;
};
