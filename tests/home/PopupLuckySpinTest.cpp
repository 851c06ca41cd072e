// The lucky wheel from its shipped template: every prize and its second-time advert, where
// the wheel stops, the spin stock and its buttons, a spin paid by an advert, a stop on no
// sector, and closing during a spin.
#include "home/PopupLuckySpin.h"
#include "home/PopupTestSupport.h"
#include "platform/physics/BoxCollider2D.h"

namespace popuptest {
namespace {

class PopupLuckySpinTest : public PopupTest {
 protected:
  // The stock is set before the popup is shown, because the count text and the choice between the
  // two spin buttons are already checked right after opening.
  void OpenSpin(int stock = 0) {
    MainModel::spinQuatity = stock;
    root = Show("popup-lucky-spin");
    spin = root->GetComponent<PopupLuckySpin>();
    Events();
    TakeSounds();
  }
  // Clockwise turns are negative, and the value is not wrapped at 360: after six full turns it
  // reads about -2160, which is what lets the tests count turns.
  float Angle() const { return Find(root, "panel/wheel")->transform()->localRotation(); }
  // Joins the names of all active icons with spaces, so two icons shown together fail a comparison
  // with a single name. The result is empty when none shows.
  std::string ShownIcon() const {
    std::string out;
    for (const char* icon : {"icon-heart", "icon-heart-big", "icon-coin", "icon-coin-big", "icon-coin-heart", "icon-skin"})
      if (Active(root, std::string("result/content/") + icon)) out += (out.empty() ? "" : " ") + std::string(icon);
    return out;
  }
  // The names come in the order of this list, whatever the layout, so expected strings must keep
  // that order.
  std::string ResultButtons() const {
    std::string out;
    for (const char* b : {"button-x2-reward", "button-no-thank", "button-got"})
      if (Active(root, std::string("result/content/") + b)) out += (out.empty() ? "" : " ") + std::string(b);
    return out;
  }
  // The result goes by whichever of its buttons it offers.
  bool Dismiss() { return Click(root, "result/content/button-no-thank") || Click(root, "result/content/button-got"); }
  rh::GameObject* root = nullptr;
  PopupLuckySpin* spin = nullptr;
};

// What each sector pays, how the result reads, and what its second-time advert pays again.
TEST_F(PopupLuckySpinTest, EachPrizeIsGrantedShownAndOfferedAgain) {
  // granted is the complete list of events in order, so an extra or missing event fails the case
  // as much as a wrong amount.
  struct Case {
    const char* code;
    std::vector<std::string> granted;
    const char* icon;
    const char* text;
  };
  const Case cases[] = {
      {"1", {"updateCoinEvent(100)"}, "icon-coin", "YOU GOT\n+100 COINS"},
      {"2", {"updateHeartEvent(1,null)"}, "icon-heart", "YOU GOT\n+1 HEART"},
      {"3", {"updateCoinEvent(200)"}, "icon-coin-big", "YOU GOT\n+200 COINS"},
      {"4", {"updateHeartEvent(2,null)"}, "icon-heart-big", "YOU GOT\n+2 HEARTS"},
      {"5", {"updateCoinEvent(100)"}, "icon-coin", "YOU GOT\n+100 COINS"},
      {"6", {"updateCoinEvent(500)", "updateHeartEvent(2,null)"}, "icon-coin-heart", "YOU GOT\n+500 COINS\n+2 HEARTS"},
      {"7", {"updateCoinEvent(500)"}, "icon-coin-big", "YOU GOT\n+500 COINS"},
      {"8", {"updateHeartEvent(1,null)"}, "icon-heart", "YOU GOT\n+1 HEART"},
      {"9", {"updateCoinEvent(100)"}, "icon-coin", "YOU GOT\n+100 COINS"},
  };
  OpenSpin();
  for (const Case& c : cases) {
    // The coin event carries the new total, not the amount added. Starting from 0 makes both the
    // same; without it sector 3 would report 300, its own 200 on top of the 100 left by sector 1.
    MainModel::totalCoin = 0;
    MainModel::totalHeart = 0;
    TakeSounds();
    // No wheel has stopped here, so the stored code is set by hand to agree with the one passed to
    // ShowResult.
    spin->m_reward = c.code;
    spin->ShowResult(c.code);
    EXPECT_EQ(Events(), c.granted) << c.code;
    EXPECT_EQ(ShownIcon(), c.icon) << c.code;
    EXPECT_EQ(TextOf(root, "result/content/text-result"), c.text) << c.code;
    EXPECT_EQ(ResultButtons(), "button-x2-reward button-no-thank") << c.code;
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"spin-win"})) << c.code;
    // The text names what was granted.
    const std::string text = TextOf(root, "result/content/text-result");
    // A currency that was not granted is skipped, as the text has no line for it. Code 6 leaves
    // 500 and 2, so the searches are for "+500 COIN" and "+2 HEART"; the singular stem also
    // matches the plural.
    if (MainModel::totalCoin) {
      EXPECT_NE(text.find("+" + std::to_string(MainModel::totalCoin) + " COIN"), std::string::npos) << c.code;
    }
    if (MainModel::totalHeart) {
      EXPECT_NE(text.find("+" + std::to_string(MainModel::totalHeart) + " HEART"), std::string::npos) << c.code;
    }

    ASSERT_TRUE(Click(root, "result/content/button-x2-reward")) << c.code;
    EXPECT_FALSE(Active(root, "result")) << "the result goes at the tap";
    // Zeroed again so that the repeated prize reports the same totals as the first. For code 1 the
    // second event would otherwise read 200 instead of 100.
    MainModel::totalCoin = 0;
    MainModel::totalHeart = 0;
    // The second grant comes only when the advert has been watched, not at the tap.
    sdk->Watched();
    EXPECT_EQ(Events(), c.granted) << c.code << " the second time";
  }
  EXPECT_EQ(analytics->lines.back(), R"({"event":"WATCH_AD_LUCKY_SPIN_X2"})");
}

TEST_F(PopupLuckySpinTest, TheSkinPrizeIsAPremiumSkinWithNoSecondTime) {
  OpenSpin();
  spin->m_reward = "10";
  spin->ShowResult("10");
  // The skin is drawn from three, so the expected event below is built from the one actually
  // drawn.
  const int skin = spin->lastSkin();
  EXPECT_TRUE(skin == 10 || skin == 11 || skin == 12) << skin;
  // A coin event precedes the skin event although nothing is paid: it carries the unchanged total
  // of 0.
  EXPECT_EQ(Events(), (std::vector<std::string>{"updateCoinEvent(0)", "updateStoreSkinEvent(" + std::to_string(skin) + ")"}));
  EXPECT_EQ(ShownIcon(), "icon-skin");
  EXPECT_EQ(TextOf(root, "result/content/text-result"), "YOU GOT\n 1 SKIN");
  EXPECT_EQ(ResultButtons(), "button-got");
  ASSERT_TRUE(Click(root, "result/content/button-got"));
  EXPECT_FALSE(Active(root, "result"));
}

// Turned by k sectors clockwise, the wheel stops k sectors on: 60 and 70 bring back the sector
// that was under the pointer.
TEST_F(PopupLuckySpinTest, TheSectorUnderThePointerFollowsTheTurn) {
  OpenSpin();
  // Ten sectors of 36 degrees make a turn, and the codes count down as k grows. For k = 64 six
  // turns drop out and 4 sectors remain, leading from 1 back through 10, 9 and 8 to 7.
  const std::pair<int, const char*> cases[] = {{0, "1"}, {60, "1"}, {61, "10"}, {62, "9"}, {64, "7"},
                                               {65, "6"}, {67, "4"}, {69, "2"}, {70, "1"}};
  for (auto [k, code] : cases) {
    // Sets the absolute angle without a spin; k = 61 gives -2196 degrees, six turns and one
    // sector.
    Find(root, "panel/wheel")->transform()->SetLocalRotation(-36.0f * k);
    EXPECT_EQ(spin->SectorUnderPointer(), code) << "k = " << k;
  }
}

TEST_F(PopupLuckySpinTest, ASpinUsesAStoredSpinTurnsSixToSevenTimesAndPaysWhereItStops) {
  OpenSpin(2);
  EXPECT_EQ(TextOf(root, "panel/text-spin-count"), "(2)");
  EXPECT_TRUE(Active(root, "panel/button-spin"));
  EXPECT_FALSE(Active(root, "panel/button-spin-video"));
  ASSERT_TRUE(Click(root, "panel/button-spin"));
  // The stored spin is spent at the tap, before the wheel has stopped.
  EXPECT_EQ(MainModel::spinQuatity, 1);
  EXPECT_EQ(TextOf(root, "panel/text-spin-count"), "(1)");
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"click", "spin-start"}));
  EXPECT_FALSE(Interactable(root, "panel/button-spin"));
  Seconds(3);
  // Called directly because the button is off during a spin and a tap could not reach the method.
  spin->Spin();  // a second spin while one runs does nothing
  Seconds(3.2f);
  const float turned = -Angle();
  // Rounds to the nearest sector, and the next check then demands that the wheel lies within 0.01
  // degrees of it. The allowed 60 to 70 sectors are 2160 to 2520 degrees, six to seven turns.
  const int k = static_cast<int>(std::lround(turned / 36));
  EXPECT_NEAR(turned, k * 36.0f, 0.01f) << "it stops on a sector";
  EXPECT_GE(k, 60);
  EXPECT_LE(k, 70);
  EXPECT_TRUE(Interactable(root, "panel/button-spin"));
  ASSERT_TRUE(Active(root, "result"));
  EXPECT_EQ(spin->m_reward, spin->SectorUnderPointer());
  EXPECT_FALSE(Events().empty()) << "a prize was granted";

  // The angle carries over to the next spin of this opening.
  ASSERT_TRUE(Dismiss());
  ASSERT_TRUE(Click(root, "panel/button-spin"));
  Seconds(6.2f);
  // Angles are negative, so further means smaller. If the first spin turned 2160 degrees, the
  // second must end at -4320 or below; a wheel set back to 0 in between would fail.
  EXPECT_LE(Angle(), -(turned + 60 * 36.0f) + 0.01f);
}

TEST_F(PopupLuckySpinTest, WithoutStoredSpinsAnAdvertPaysForTheSpin) {
  OpenSpin(0);
  EXPECT_EQ(TextOf(root, "panel/text-spin-count"), "(0)");
  EXPECT_FALSE(Active(root, "panel/button-spin"));
  ASSERT_TRUE(Click(root, "panel/button-spin-video"));
  EXPECT_EQ(analytics->lines.back(), R"({"event":"WATCH_AD_LUCKY_SPIN"})") << "sent at the tap";
  // The tap alone must not turn the wheel; the spin waits for the advert's reward.
  EXPECT_EQ(Angle(), 0.0f);
  sdk->Watched();
  EXPECT_EQ(Events(), (std::vector<std::string>{"doLuckySpinRequestEvent()"}));
  Seconds(6.2f);
  EXPECT_TRUE(Active(root, "result"));
  // An advert spin takes nothing from the stock, which stays at 0 and does not drop to -1.
  EXPECT_EQ(MainModel::spinQuatity, 0);
}

TEST_F(PopupLuckySpinTest, AStopOnNoSectorPaysNothingNotThePreviousPrize) {
  OpenSpin(2);
  ASSERT_TRUE(Click(root, "panel/button-spin"));
  Seconds(6.2f);
  // The first spin must leave a prize behind, or the later check that it is not paid again would
  // prove nothing.
  ASSERT_FALSE(spin->m_reward.empty());
  ASSERT_TRUE(Dismiss());
  Events();
  // The pointer no longer meets the wheel (a broken layout).
  Find(root, "panel/arrow")->transform()->SetLocalPosition({2000, 2000, 0});
  ASSERT_TRUE(Click(root, "panel/button-spin"));
  // Drops whatever the tap raised, so the empty list below speaks for the stop alone.
  Events();
  Seconds(6.2f);
  EXPECT_EQ(Events(), std::vector<std::string>{}) << "nothing granted";
  EXPECT_EQ(spin->m_reward, "");
  EXPECT_EQ(ShownIcon(), "");
  EXPECT_EQ(ResultButtons(), "button-got") << "no second time of nothing";
  EXPECT_EQ(TextOf(root, "result/content/text-result"), "NO PRIZE\nSPIN AGAIN");
}

TEST_F(PopupLuckySpinTest, ClosingDuringASpinLosesItAndReopeningStartsAfresh) {
  OpenSpin(1);
  ASSERT_TRUE(Click(root, "panel/button-spin"));
  Seconds(2);
  ASSERT_NE(Angle(), 0.0f);
  ASSERT_NE(spin->m_soundSpin.get(), nullptr);
  // A second reference follows the sound object itself. It reads null once the object is
  // destroyed, whatever the popup does with its own field.
  rh::Ref<rh::GameObject> sound = spin->m_soundSpin;
  Events();
  ASSERT_TRUE(Click(root, "panel/button-close"));
  Frames(1);
  EXPECT_EQ(sound.get(), nullptr) << "the spin sound goes";
  EXPECT_EQ(Events(), (std::vector<std::string>{"closePopupEvent(2)"}));
  root->SetActive(false);  // as the popup manager does after its animation
  // With the 2 seconds before the close this makes 7, past the 6.2 after which the other tests
  // find a spin finished, so a spin still running unseen would have paid by now.
  Seconds(5);
  EXPECT_EQ(Events(), std::vector<std::string>{}) << "no prize for the lost spin";
  EXPECT_EQ(MainModel::spinQuatity, 0) << "the spend stands";

  root->SetActive(true);
  Frames(1);
  EXPECT_EQ(Angle(), 0.0f);
  // The only stored spin was spent on the lost turn, so the reopened popup offers the advert
  // button.
  EXPECT_TRUE(Interactable(root, "panel/button-spin-video"));
  EXPECT_FALSE(Active(root, "result"));
}

}  // namespace
}  // namespace popuptest
