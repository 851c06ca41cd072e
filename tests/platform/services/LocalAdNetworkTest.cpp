// Our own ad network: the order of its events, its fill settings, the countdown and the
// presenter, and that it never calls back inside a call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/MainThread.h"
#include "platform/services/LocalAdNetwork.h"

using namespace rh;

namespace {

// Stands in for the advert screen: writes down what it was told and keeps the close button.
class FakePresenter final : public AdPresenter {
 public:
  // Drops the fraction of the seconds, so a 5 second advert logs "show 5". The callback is kept,
  // and a test presses the close button by calling it.
  void ShowAdvert(float seconds, std::function<void()> c) override {
    log.push_back("show " + std::to_string(int(seconds)));
    close = std::move(c);
  }
  void UpdateCountdown(float remaining) override { lastRemaining = remaining; }
  void CountdownDone() override { log.push_back("countdown done"); }
  void HideAdvert() override { log.push_back("hide"); }
  void SetBannerVisible(bool v) override { log.push_back(v ? "banner on" : "banner off"); }
  std::vector<std::string> log;
  std::function<void()> close;
  // Starts below zero so that a countdown that was never reported cannot pass for one that reached
  // 0.
  float lastRemaining = -1;
};

// Collects the events of every kind in one list, so a test can check their order across kinds and
// not only that they came.
class LocalAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main-thread queue outlives a single test, so work left by an earlier one is run off
    // before this test listens.
    MainThread::Drain();
    Listen(net);
  }
  // The handlers capture this fixture, so whatever is still queued must run while its members
  // exist.
  void TearDown() override { MainThread::Drain(); }

  void Listen(LocalAdNetwork& n) {
    AdMediationService::Handlers h;
    h.rewardedOpened = [this] { events.push_back("opened"); };
    h.rewarded = [this](const std::string&) { events.push_back("rewarded"); };
    h.rewardedClosed = [this] { events.push_back("closed"); };
    h.rewardedShowFailed = [this](const std::string& e) { events.push_back("show failed: " + e); };
    h.impression = [this](std::optional<AdImpression> i) { events.push_back(i ? "impression " + i->adNetwork : "impression"); };
    h.bannerLoaded = [this] { events.push_back("banner loaded"); };
    h.bannerLoadFailed = [this](const std::string& e) { events.push_back("banner failed: " + e); };
    n.SetHandlers(std::move(h));
  }
  // Seconds of countdown in frames of 0.1 s, delivering the events of each frame.
  void Run(LocalAdNetwork& n, float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 5.1 s gives 51 frames even if the
    // float product lands just under 51.
    for (int i = 0; i < int(seconds * 10 + 0.5f); ++i) {
      n.Tick(0.1f);
      MainThread::Drain();
    }
  }
  // Delivers what is queued, then empties the list by the swap, so each call returns only the
  // events since the last one.
  std::vector<std::string> Take() {
    MainThread::Drain();
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }

  LocalAdNetwork net{true, 5};
  FakePresenter screen;
  std::vector<std::string> events;
};

TEST_F(LocalAdNetworkTest, AWatchedAdvertOpensRewardsAtTheEndOfTheCountdownThenClosesOnTheButton) {
  net.SetPresenter(&screen);
  ASSERT_TRUE(net.IsRewardedVideoAvailable());
  net.ShowRewardedVideo();
  EXPECT_TRUE(events.empty()) << "never inside the call";
  EXPECT_FALSE(net.IsRewardedVideoAvailable()) << "one advert at a time";
  EXPECT_EQ(Take(), (std::vector<std::string>{"opened", "impression local"}));

  // 48 frames of 0.1 s leave 0.2 s of the 5 s countdown. The tolerance below absorbs the error of
  // adding 0.1f that often.
  Run(net, 4.8f);
  EXPECT_EQ(Take(), std::vector<std::string>{});
  EXPECT_NEAR(screen.lastRemaining, 0.2f, 1e-3f);
  // Three more frames bring the total to 5.1 s. The extra frame makes sure that the summed floats
  // have passed 5.
  Run(net, 0.3f);
  EXPECT_EQ(Take(), std::vector<std::string>{"rewarded"});
  EXPECT_TRUE(net.showing()) << "the player still has to close it";

  screen.close();
  EXPECT_EQ(Take(), std::vector<std::string>{"closed"});
  // The leading "banner off" reaches the presenter although this test never asks for a banner, so
  // it belongs to the expected log.
  EXPECT_EQ(screen.log, (std::vector<std::string>{"banner off", "show 5", "countdown done", "hide"}));
  EXPECT_TRUE(net.IsRewardedVideoAvailable());
}

TEST_F(LocalAdNetworkTest, ClosingBeforeTheEndPaysNothing) {
  net.SetPresenter(&screen);
  net.ShowRewardedVideo();
  Run(net, 2);
  screen.close();
  // Ticks well past the original 5 s, to show that a closed advert cannot pay its reward late.
  Run(net, 5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"opened", "impression local", "closed"}));
}

TEST_F(LocalAdNetworkTest, WithoutAPresenterAWatchedAdvertClosesItself) {
  net.ShowRewardedVideo();
  // With no presenter there is no button to press, so the network has to follow the reward with
  // the close by itself.
  Run(net, 5.1f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"opened", "impression local", "rewarded", "closed"}));
}

TEST_F(LocalAdNetworkTest, APausedApplicationHoldsTheCountdown) {
  net.ShowRewardedVideo();
  net.OnApplicationPause(true);
  // Ten seconds of ticks are twice the countdown. The advert would have closed by now if paused
  // ticks counted.
  Run(net, 10);
  EXPECT_TRUE(net.showing());
  net.OnApplicationPause(false);
  Run(net, 5.1f);
  EXPECT_EQ(Take().back(), "closed");
}

TEST_F(LocalAdNetworkTest, WithoutFillThereIsNoVideoAndAShowFailsLater) {
  net.SetFill(false);
  EXPECT_FALSE(net.IsRewardedVideoAvailable());
  net.ShowRewardedVideo();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Take(), std::vector<std::string>{"show failed: no fill"});
  net.SetFill(true);
  EXPECT_TRUE(net.IsRewardedVideoAvailable());
}

TEST_F(LocalAdNetworkTest, ASecondShowWhileOneIsUpFailsWithoutDisturbingIt) {
  net.ShowRewardedVideo();
  // Both shows run before the first drain, so the failure queues behind "opened" and "impression
  // local" and comes third in the list.
  net.ShowRewardedVideo();
  Run(net, 5.1f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"opened", "impression local", "show failed: an advert is already showing",
                                              "rewarded", "closed"}));
}

TEST_F(LocalAdNetworkTest, BannerLoadsShowsAndHidesThroughThePresenter) {
  net.SetPresenter(&screen);
  net.DisplayBanner();  // not loaded yet: nothing to show
  EXPECT_FALSE(net.bannerVisible());
  net.LoadBanner();
  EXPECT_EQ(Take(), std::vector<std::string>{"banner loaded"});
  net.DisplayBanner();
  EXPECT_TRUE(net.bannerVisible());
  net.HideBanner();
  EXPECT_EQ(screen.log, (std::vector<std::string>{"banner off", "banner on", "banner off"}));

  // A second network feeds the same event list. DisplayBanner is called here before the load
  // failure is delivered, and it must not leave a banner visible.
  LocalAdNetwork dry;
  Listen(dry);
  dry.SetBannerFill(false);
  dry.LoadBanner();
  dry.DisplayBanner();
  EXPECT_EQ(Take(), std::vector<std::string>{"banner failed: no banner fill"});
  EXPECT_FALSE(dry.bannerVisible());
}

TEST_F(LocalAdNetworkTest, EventsOfANetworkThatIsGoneAreDropped) {
  auto gone = std::make_unique<LocalAdNetwork>();
  Listen(*gone);
  FakePresenter s;
  gone->SetPresenter(&s);
  // The show and the load both leave events in the queue. The network is destroyed before they are
  // drained, so the queued work must notice that its owner is gone.
  gone->ShowRewardedVideo();
  gone->LoadBanner();
  gone.reset();
  EXPECT_EQ(Take(), std::vector<std::string>{});
  // The presenter still holds the close callback it was given, so calling it must not reach into
  // the destroyed network.
  s.close();  // the screen's button outlived its network
  EXPECT_EQ(Take(), std::vector<std::string>{});
}

}  // namespace
