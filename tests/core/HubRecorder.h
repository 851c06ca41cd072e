/*
 * Turns event raises into text lines, so that a test can compare a whole sequence in one
 * expectation. Watch subscribes to one event and stores the matching detach step, the two bulk
 * methods apply it to the events of the two controllers, and Take hands over the lines gathered so
 * far. Handlers are registered under the recorder's own address and are removed by its destructor.
 */
#pragma once
// Attaches to hub events and records every raise as "name(arg,arg)", in order, with the
// arguments written as the headless trace writes them.
#include <functional>
#include <string>
#include <vector>

#include "core/MainController.h"
#include "platform/event/Event.h"
#include "play/GameController.h"

namespace test {

class HubRecorder {
 public:
  HubRecorder() = default;
  // The handlers and detach steps capture this, so a copy would hold steps that act for the
  // original. Declaring this also suppresses the implicit move.
  HubRecorder(const HubRecorder&) = delete;
  ~HubRecorder() {
    for (auto& d : detach_) d();
  }

  template <class... A>
  void Watch(rh::Event<A...>& e) {
    // The event is captured by reference and must outlive the recorder.
    e.Attach(static_cast<const void*>(this), typename rh::Event<A...>::Handler([this, &e](A... a) {
               std::string line = e.name();
               line += "(";
               // The fold below visits the arguments from left to right and puts a comma before
               // all but the first: 1 and 5 give "(1,5)", no arguments give "()".
               bool first = true;
               ((line += first ? "" : ",", first = false, rh::AppendTraceValue(line, a)), ...);
               line += ")";
               log.push_back(line);
             }));
    detach_.push_back([this, &e] { e.DetachAll(this); });
  }

  void WatchMainController() {
    using M = MainController;
    Watch(M::openPopupEvent), Watch(M::closePopupEvent), Watch(M::showMainUIEvent), Watch(M::updateCoinEvent);
    Watch(M::updateHeartEvent), Watch(M::updateStoreSkinEvent), Watch(M::changeSkinEvent);
    Watch(M::updateLevelResultEvent), Watch(M::claimX2DailyRewardEvent), Watch(M::showDailyRewardEvent);
    Watch(M::noVideoRewardEvent), Watch(M::bonusHeartEvent), Watch(M::bonusCoinEvent), Watch(M::resetUiEvent);
    Watch(M::activeLoadingEvent), Watch(M::trySkinUIEvent), Watch(M::updateSpinCountEvent);
    Watch(M::doLuckySpinRequestEvent), Watch(M::updateKeyTreasureEvent), Watch(M::editThemeEvent);
    Watch(M::unlockThemeEvent);
  }

  void WatchGameController() {
    using G = GameController;
    Watch(G::levelLoadedEvent), Watch(G::readyEvent), Watch(G::readyPlayEvent), Watch(G::finishEvent);
    Watch(G::updateTargetEvent), Watch(G::updateTargetYCameraEvent), Watch(G::loadMapEvent), Watch(G::initUIEvent);
    Watch(G::updatePointEvent), Watch(G::updateHealthEvent), Watch(G::loadSavePointEvent), Watch(G::stopPlayerEvent);
    Watch(G::resumePlayerEvent), Watch(G::triggerEvent), Watch(G::keyPickupEvent), Watch(G::keyActiveEvent);
    Watch(G::ballHurtEvent), Watch(G::reviveEvent), Watch(G::zoomCameraEvent), Watch(G::activeMagnetEvent);
    Watch(G::activeBoostItemEvent), Watch(G::useBoostItemEvent), Watch(G::activeBossEvent);
    Watch(G::shakeCameraEvent), Watch(G::activeCoinEvent), Watch(G::boostItemEvent);
    Watch(G::updateTreasureKeyEvent), Watch(G::showSkipLevelEvent);
  }

  // The lines recorded since the last call.
  std::vector<std::string> Take() {
    // Swapping with an empty vector clears the log, so the next expectation sees later raises
    // only.
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  std::vector<std::string> log;

 private:
  std::vector<std::function<void()>> detach_;
};

}  // namespace test
