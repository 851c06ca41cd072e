// The popup manager: one popup at a time with the rest queued in order, a request while one
// is closing, closing twice, and types whose root the scene does not have.
#include <algorithm>

#include "home/HomeTestSupport.h"
#include "platform/tween/Tweens.h"

namespace hometest {
namespace {

// Sends open and close requests through MainController and reads the outcome from the manager's
// open state, the roots and the hub's event log. BuildPopups gets the list of types that have a
// root, so a missing root is made by leaving its type out. Time moves only through Seconds and
// Frames, and 0.3 seconds is enough for a popup to close and for the next in the queue to appear.
// The log is watched from SetUp on, before any request is made.
class PopupManagerTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    hub.WatchMainController();
  }
  // The result follows this list, not the order of opening. All seven types are asked so that two
  // popups open at once would show up as two entries.
  std::vector<PopupType> Open() const {
    std::vector<PopupType> out;
    for (PopupType t : {PopupType::Store, PopupType::DailyReward, PopupType::LuckySpin, PopupType::RateUs,
                        PopupType::UnlockSkin, PopupType::Treasure, PopupType::Shop})
      if (popups->IsOpen(t)) out.push_back(t);
    return out;
  }
  // Counts over the whole log and clears nothing, so the number grows through a test until
  // hub.Take empties the log.
  int HandBacks() const { return static_cast<int>(std::count(hub.log.begin(), hub.log.end(), "showMainUIEvent()")); }
  float PanelScale(PopupType t) const { return popups->RootOf(t)->transform()->Find("panel")->localScale().x; }
};

TEST_F(PopupManagerTest, RequestsOpenOneAtATimeInTheOrderTheyCame) {
  BuildPopups({PopupType::UnlockSkin, PopupType::Treasure, PopupType::RateUs});
  MainController::OpenPopup(PopupType::UnlockSkin);
  MainController::OpenPopup(PopupType::Treasure);
  MainController::OpenPopup(PopupType::RateUs);
  EXPECT_EQ(Open(), (std::vector<PopupType>{PopupType::UnlockSkin}));
  EXPECT_TRUE(popups->RootOf(PopupType::UnlockSkin)->activeSelf());
  EXPECT_FALSE(popups->RootOf(PopupType::Treasure)->activeSelf());
  EXPECT_FLOAT_EQ(PanelScale(PopupType::UnlockSkin), 0) << "scales in from nothing";
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(PanelScale(PopupType::UnlockSkin), 1);

  for (PopupType next : {PopupType::Treasure, PopupType::RateUs}) {
    MainController::ClosePopup(Open().front());
    Seconds(0.3f);
    EXPECT_EQ(Open(), std::vector<PopupType>{next});
    // While requests are still waiting, one popup gives way to the next without the home controls
    // returning in between.
    EXPECT_EQ(HandBacks(), 0);
  }
  MainController::ClosePopup(PopupType::RateUs);
  Seconds(0.3f);
  EXPECT_TRUE(Open().empty());
  EXPECT_FALSE(popups->RootOf(PopupType::RateUs)->activeSelf());
  EXPECT_EQ(HandBacks(), 1) << "the home controls come back once, at the end";
}

TEST_F(PopupManagerTest, ARequestWhileAPopupClosesWaitsForTheCloseToFinish) {
  BuildPopups({PopupType::Treasure, PopupType::Shop});
  MainController::OpenPopup(PopupType::Treasure);
  Seconds(0.3f);
  MainController::ClosePopup(PopupType::Treasure);
  Seconds(0.1f);
  // Made 0.1 seconds into the closing. The 0.2 seconds waited further down complete the 0.3 after
  // which the next popup is open.
  MainController::OpenPopup(PopupType::Shop);
  EXPECT_EQ(Open(), std::vector<PopupType>{PopupType::Treasure}) << "still closing";
  EXPECT_FALSE(popups->RootOf(PopupType::Shop)->activeSelf());
  Seconds(0.2f);
  EXPECT_EQ(Open(), std::vector<PopupType>{PopupType::Shop});
  EXPECT_FALSE(popups->RootOf(PopupType::Treasure)->activeSelf());
  EXPECT_EQ(HandBacks(), 0);
}

TEST_F(PopupManagerTest, ClosingTwiceOrClosingWhatIsNotOpenChangesNothing) {
  BuildPopups({PopupType::Treasure, PopupType::RateUs});
  MainController::OpenPopup(PopupType::Treasure);
  MainController::OpenPopup(PopupType::RateUs);
  Seconds(0.3f);
  MainController::ClosePopup(PopupType::RateUs);  // queued, not open
  Seconds(0.3f);
  EXPECT_EQ(Open(), std::vector<PopupType>{PopupType::Treasure});
  MainController::ClosePopup(PopupType::Treasure);
  Seconds(0.1f);
  MainController::ClosePopup(PopupType::Treasure);  // a second tap on close while it closes
  Seconds(0.2f);
  // The early close of the rating popup neither opened it nor took it out of the queue: it still
  // gets its turn.
  EXPECT_EQ(Open(), std::vector<PopupType>{PopupType::RateUs});
  // The second close must not restart or reverse the shrinking, so the panel ends at nothing.
  EXPECT_FLOAT_EQ(PanelScale(PopupType::Treasure), 0);
  EXPECT_EQ(HandBacks(), 0);
}

TEST_F(PopupManagerTest, ATypeWithoutARootIsSkippedAndTheHomeStillGetsItsControlsBack) {
  // roots are the types the scene has, requests the order of asking. In the third case two types
  // without a root follow each other, so the manager has to skip both to get from Treasure to
  // RateUs.
  const struct {
    const char* what;
    std::vector<PopupType> roots;
    std::vector<PopupType> requests;
    std::vector<PopupType> opens;  // in order, each closed in turn
  } cases[] = {
      {"the only request", {}, {PopupType::Store}, {}},
      {"first of a queue", {PopupType::Treasure}, {PopupType::Shop, PopupType::Treasure}, {PopupType::Treasure}},
      {"inside a queue", {PopupType::Treasure, PopupType::RateUs},
       {PopupType::Treasure, PopupType::Shop, PopupType::LuckySpin, PopupType::RateUs},
       {PopupType::Treasure, PopupType::RateUs}},
      {"last of a queue", {PopupType::Treasure}, {PopupType::Treasure, PopupType::Shop}, {PopupType::Treasure}},
  };
  for (const auto& c : cases) {
    // Empties the log, so that the hand-backs counted below belong to this case alone.
    hub.Take();
    BuildPopups(c.roots);
    for (PopupType t : c.requests) MainController::OpenPopup(t);
    std::vector<PopupType> opened;
    // Bounded so that a popup that refuses to close fails the comparison instead of hanging the
    // test. No case opens more than two, so the break normally ends the loop.
    for (int i = 0; i < 5; ++i) {
      Seconds(0.3f);
      if (Open().empty()) break;
      opened.push_back(Open().front());
      MainController::ClosePopup(Open().front());
    }
    Seconds(0.1f);
    EXPECT_EQ(opened, c.opens) << c.what;
    EXPECT_EQ(HandBacks(), 1) << c.what;
    EXPECT_TRUE(popups->m_queue.empty()) << c.what;
    // The old manager has to go before the next case builds its own, or it would answer the same
    // requests too.
    rh::Destroy(popups->gameObject());
    Frames(1);
  }
}

TEST_F(PopupManagerTest, AMissingRootDoesNotLeaveTheHomeControlsHidden) {
  BuildHome();
  BuildPopups({});
  MainController::OpenPopup(PopupType::LuckySpin);
  EXPECT_FALSE(Active("main")) << "the home screen hides its controls for every request";
  // No popup has to be animated away, so the controls are back after two frames.
  Frames(2);
  EXPECT_TRUE(Active("main"));
}

TEST_F(PopupManagerTest, TheStoreGetsTheCatalogueAndTheOthersNothing) {
  BuildPopups({PopupType::Store, PopupType::Treasure});
  MainController::OpenPopup(PopupType::Store);
  MainController::OpenPopup(PopupType::Treasure);
  // The store opens at once, so only Treasure is waiting. This is an ASSERT because front on an
  // empty queue is undefined.
  ASSERT_EQ(popups->m_queue.size(), 1u);
  EXPECT_FALSE(popups->m_queue.front().data.has_value());
  // The log's first entry is the store's request. A find result of 0 means the entry begins with
  // this text, where 0 is the number of the store type.
  EXPECT_EQ(hub.log.front().find("openPopupEvent(0,"), 0u);
  EXPECT_NE(hub.log.front().find("premium_skins"), std::string::npos);
}

}  // namespace
}  // namespace hometest
