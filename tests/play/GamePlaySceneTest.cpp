// The level scene's flow and HUD, on the shipped level scene: the opening iris, the target
// counter and its flights, the boss bar, door keys, treasure keys, hearts and the skip button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/MainController.h"
#include "platform/app/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/IrisMask.h"
#include "platform/render/Sprites.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIImage.h"
#include "play/InputController.h"
#include "play/LevelSceneTest.h"

namespace {

// Drives the shipped level scene through static calls on the game and main controllers, then reads
// the outcome from HUD objects looked up by path. SetUp installs two templates, and the sort order
// decides which one opens: empty for the star level, a lone boss name for the boss level, where
// ActiveBoss must follow before play. Lookups go to the scene now open, so a pointer taken before
// a level is reopened must be fetched again. A check with no time stepped before it expects an
// immediate change; one after Seconds, Frames or Until waits for an animation.
class GamePlaySceneTest : public playtest::LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    // The 3 becomes the total in the star level's "0/3". The boss level has no targets of its own
    // and counts out of 100.
    InstallLevels({{"1", playtest::BallLevel("level-1", 3)}, {"boss1", playtest::BallLevel("level-boss1", 0)}});
  }
  void OpenStarLevel() {
    // The order is static and outlives a scene, so a boss order left by an earlier opening would
    // bring up the boss level again.
    MainModel::mapSortOrder.clear();
    OpenShippedLevel();
  }
  void OpenBossLevel(bool withBoosts) {
    MainModel::mapSortOrder = {"boss1"};
    OpenShippedLevel();
    // Drops what opening the scene logged, so the counts that tests read start at ActiveBoss.
    timeline.entries.clear();
    GameController::ActiveBoss(rh::Sprite(), withBoosts);
  }
  float Slider() const { return Get<rh::Slider>("HUD/target/slider-point")->value(); }
  static rh::Vec3 Local(const std::string& path) { return Find(path)->transform()->localPosition(); }
  static rh::GameObject* Ball() { return rh::SceneManager::ActiveScene()->FindWithTag("Player"); }
};

TEST_F(GamePlaySceneTest, ALevelOpensBehindTheIrisThenPlayBegins) {
  OpenStarLevel();
  EXPECT_EQ(TextOf("HUD/target/text-point"), "0/3");
  EXPECT_EQ(Slider(), 0);
  EXPECT_TRUE(Shown("HUD/target/star-target"));
  EXPECT_FALSE(Shown("HUD/target/ball-target"));
  EXPECT_FALSE(Shown("HUD/target/boss-bar"));
  EXPECT_EQ(GamePlayScene::pointTarget.get(), Find("HUD/target/star-target"));
  EXPECT_FALSE(Get<InputController>("InputController")->m_stop) << "the stars let play begin";

  auto* iris = Get<rh::IrisMask>("Iris");
  ASSERT_NE(iris, nullptr);
  EXPECT_TRUE(iris->gameObject()->activeSelf());
  // At gives a negative time for an event that was not raised, hence the check before it is used
  // as the start of the two seconds below.
  const double loaded = timeline.At("levelLoadedEvent");
  ASSERT_GE(loaded, 0);
  Seconds(0.5);
  EXPECT_GT(iris->side, 0);
  EXPECT_LT(iris->side, 256);
  EXPECT_EQ(iris->side, std::floor(iris->side)) << "the window grows in whole steps";
  EXPECT_NEAR(iris->center.x, Ball()->transform()->position().x, 1e-4);
  // Now 1.1 s in: the window has reached 256 and waits there, and the level is still not ready.
  Seconds(0.6);
  EXPECT_EQ(iris->side, 256) << "held before it opens fully";
  EXPECT_FALSE(hud->m_ready);
  Until([&] { return timeline.At("readyEvent") >= 0; }, 3);
  EXPECT_NEAR(timeline.At("readyEvent") - loaded, 2.0, 0.05);
  EXPECT_TRUE(hud->m_ready);
  EXPECT_FALSE(iris->gameObject()->activeSelf());
  rh::AudioSource* music = SoundManager::s_api->m_music.get();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->clip.name(), GameConstant::AUDIO_MUSIC_GAME);
  EXPECT_TRUE(music->loop);
}

TEST_F(GamePlaySceneTest, TheAvatarShowsTheCurrentSkinFromTheStartAndFollowsAChange) {
  // Avatars already decoded, each as wide as ten times its skin, so the picture tells the skin.
  auto avatarOf = [](int skin) {
    const std::string name = "test/avatar-" + std::to_string(skin);
    // The lambda runs again inside the expectations, so the sprite is added the first time and
    // found after that.
    if (!rh::Sprites::Find(name)) rh::Sprites::Add(rh::SpriteData{.name = name, .rect = {0, 0, 10.0f * skin, 30}});
    // Fills the manager's avatar slot and returns the same sprite, which lets one call serve as
    // both set-up and expected value.
    return GameAssetManager::api->m_avatars[skin] = rh::Sprites::Find(name);
  };
  for (int skin : {1, 4, 9}) avatarOf(skin);
  MainModel::currentSkin = 4;
  OpenStarLevel();
  auto* avatar = Get<rh::UIImage>("HUD/player-info/avatar-holder/avatar");
  EXPECT_EQ(avatar->sprite, avatarOf(4));
  EXPECT_EQ(rh::RectOf(avatar->gameObject())->sizeDelta().x, 40) << "at its own size";
  MainController::TrySkin(9);  // a skin tried in the level
  // No frame runs after TrySkin, so the picture and its size must change within the call.
  EXPECT_EQ(avatar->sprite, avatarOf(9));
  EXPECT_EQ(rh::RectOf(avatar->gameObject())->sizeDelta().x, 90);
}

TEST_F(GamePlaySceneTest, TheCounterShowsTheDoneCountAndNeverANegativeOne) {
  // Cases of one kind share an open level, so their points add up. Stars count upwards: 1 taken
  // gives 1/3, 2 more give 3/3, and -5 would make the done count -2, shown as 0. A boss counts
  // down what is left: 100 - 25 is 75, and 75 - 80 would be -5, again shown as 0. Reordering the
  // cases changes the expected texts.
  struct Case {
    bool boss;
    int taken;  // points taken by this update
    std::string text;
    float bar;
  } cases[] = {
      {false, 1, "1/3", 1.0f / 3},  {false, 2, "3/3", 1},  {false, -5, "0/3", 0},
      {true, 25, "75/100", 0.75f}, {true, 80, "0/100", 0},
  };
  // Minus one equals neither kind, so the first case opens a level.
  int open = -1;  // the kind of level open: 0 stars, 1 boss
  for (const Case& c : cases) {
    if (open != c.boss) {
      c.boss ? OpenBossLevel(false) : OpenStarLevel();
      open = c.boss;
    }
    // Without a place there is no flight, and the text is right on return; the bar gets 0.6 s to
    // catch up.
    GameController::UpdatePoint(c.taken, std::nullopt, 0);
    EXPECT_EQ(TextOf("HUD/target/text-point"), c.text) << c.taken;
    Seconds(0.6);
    EXPECT_NEAR(Slider(), c.bar, 1e-4) << c.taken;
  }
}

TEST_F(GamePlaySceneTest, ABossLevelShowsTheBossBarAndStartsAtOnceWithoutBoosts) {
  struct Case {
    bool boosts;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    // Reopened for each case, so the boss is back at 100 and the hit below leaves 75 both times.
    OpenBossLevel(c.boosts);
    EXPECT_TRUE(Shown("HUD/target/boss-bar"));
    EXPECT_FALSE(Shown("HUD/target/star-target"));
    EXPECT_FALSE(Shown("HUD/target/ball-target"));
    EXPECT_EQ(Shown("HUD/panel-boost"), c.boosts);
    EXPECT_EQ(timeline.Count("readyPlayEvent"), c.boosts ? 0 : 1) << "with boosts the ball starts play";
    // A place and a direction are passed just as for a star, yet the text must change with no
    // frame in between.
    GameController::UpdatePoint(25, rh::Vec3{3, 2, 0}, 1);
    EXPECT_EQ(TextOf("HUD/target/text-point"), "75/100") << "no flight for a boss hit";
  }
}

TEST_F(GamePlaySceneTest, AStarFliesFromWhereItWasBulgingTowardTheBallsFacingThenCounts) {
  // Both facings are needed because the bulge is mirrored: 100 units to the right for +1, to the
  // left for -1, and 100 up in both cases.
  for (int direction : {+1, -1}) {
    OpenStarLevel();
    rh::GameObject* icon = Find("HUD/target/star-target");
    rh::Transform* row = icon->transform()->parent();
    const size_t before = row->childCount();
    const rh::Vec3 from = Ball()->transform()->position() + rh::Vec3{2, 1, 0};
    const double taken = rh::Time::time();
    GameController::UpdatePoint(1, from, direction);
    ASSERT_EQ(row->childCount(), before + 1) << "a copy of the icon";
    // The copy joins the icon's row as its last child. The Ref turns false once the object is
    // destroyed, so the loop and the fade check can test it without touching a dead pointer.
    rh::Ref<rh::GameObject> copy(row->GetChild(row->childCount() - 1)->gameObject());
    EXPECT_NEAR(copy->transform()->position().x, from.x, 1e-3);
    EXPECT_NEAR(copy->transform()->position().y, from.y, 1e-3);
    const rh::Vec3 p0 = copy->transform()->localPosition();
    // Measured in the row's local units, unlike the start above, which is compared in world units.
    const rh::Vec3 bulge = p0 + rh::Vec3{direction * 100.0f, 100, 0};
    float nearest = 1e9f;
    // Follows the flight frame by frame, keeping the smallest distance to the bulge. The time
    // limit stops a flight that never counts from hanging the test.
    while (copy && rh::Time::time() < 20) {
      // The counter turning to 1/3 marks the landing, so this is looked at before the copy moves
      // any further.
      if (TextOf("HUD/target/text-point") == "1/3") break;
      const rh::Vec3 p = copy->transform()->localPosition();
      nearest = std::min(nearest, std::hypot(p.x - bulge.x, p.y - bulge.y));
      Frames(1);
    }
    EXPECT_LT(nearest, 15) << "the path passes the bulge, direction " << direction;
    ASSERT_TRUE(copy) << "it counts on landing, before it fades";
    EXPECT_NEAR(copy->transform()->localPosition().x, icon->transform()->localPosition().x, 1e-2);
    EXPECT_NEAR(copy->transform()->localPosition().y, icon->transform()->localPosition().y, 1e-2);
    EXPECT_NEAR(rh::Time::time() - taken, 0.9, 0.05) << "0.1 s to appear, 0.8 s to fly";
    Seconds(0.55);
    EXPECT_FALSE(copy) << "gone after its fade";
    // The row is back to its old size, so repeated pickups don't pile up copies.
    EXPECT_EQ(row->childCount(), before);
  }
}

TEST_F(GamePlaySceneTest, ADoorKeyFlashesBeforeItsIconAndTheLastKeyUsedHidesItAtOnce) {
  OpenStarLevel();
  GameController::PickupKey("red");
  EXPECT_TRUE(Shown("HUD/player-info/key-effect")) << "the flash plays first";
  EXPECT_FALSE(Find("HUD/player-info/door-key")->activeSelf());
  Seconds(1);
  EXPECT_FALSE(Shown("HUD/player-info/key-effect"));
  EXPECT_TRUE(Shown("HUD/player-info/door-key"));
  EXPECT_FALSE(Shown("HUD/player-info/door-key/text-key")) << "no count for one key";

  GameController::PickupKey("blue");
  Seconds(1);
  EXPECT_TRUE(Shown("HUD/player-info/door-key/text-key"));
  EXPECT_EQ(TextOf("HUD/player-info/door-key/text-key"), "X2");

  // Back to one key: the icon stays and the count goes, with no flash or wait.
  GameController::RemoveKey("red");
  EXPECT_TRUE(Shown("HUD/player-info/door-key"));
  EXPECT_FALSE(Shown("HUD/player-info/door-key/text-key"));
  GameController::RemoveKey("blue");
  EXPECT_FALSE(Find("HUD/player-info/door-key")->activeSelf()) << "at once";
}

TEST_F(GamePlaySceneTest, TwoTreasureKeysInARowBothEndInTheirSlots) {
  OpenStarLevel();
  const rh::Sprite full = rh::Sprites::Find("hud/key-slot-full"), empty = rh::Sprites::Find("hud/key-slot-empty");
  auto slot = [](int i) { return Get<rh::UIImage>("HUD/treasure-keys/keys/key-" + std::to_string(i))->sprite; };
  const rh::Vec3 at = Ball()->transform()->position();
  GameController::UpdateKeyTreasure(1, at, 1);
  EXPECT_TRUE(Shown("HUD/treasure-keys/key-temp"));
  EXPECT_EQ(slot(0), empty) << "filled when the key lands";
  // The second key comes 0.3 s after the first. At the next check the first is 0.8 s old and must
  // have filled slot 0, while the second is 0.5 s old and must still leave slot 1 empty.
  Seconds(0.3);
  GameController::UpdateKeyTreasure(1, at, 1);
  Seconds(0.5);
  EXPECT_EQ(slot(0), full);
  EXPECT_EQ(slot(1), empty);
  // Two seconds after the second key both have landed. Slot 2 staying empty shows that neither was
  // counted twice.
  Seconds(1.5);
  EXPECT_EQ(slot(0), full);
  EXPECT_EQ(slot(1), full);
  EXPECT_EQ(slot(2), empty);
  EXPECT_FALSE(Shown("HUD/treasure-keys/key-temp"));
}

TEST_F(GamePlaySceneTest, AHeartThatFliesInSetsTheCountWhenItLands) {
  OpenStarLevel();
  MainController::UpdateHeart(2, std::nullopt);
  EXPECT_EQ(TextOf("HUD/player-info/avatar-holder/hearts/text-heart"), "2") << "at once without a place";
  // The amount is added to the count, so 2 and 1 make 3, but the text waits for the heart to land,
  // between 1.3 and 1.5 s after this call.
  MainController::UpdateHeart(1, Ball()->transform()->position());
  EXPECT_TRUE(Shown("HUD/player-info/avatar-holder/item-heart"));
  Seconds(1.3);
  EXPECT_EQ(TextOf("HUD/player-info/avatar-holder/hearts/text-heart"), "2");
  Seconds(0.2);
  EXPECT_EQ(TextOf("HUD/player-info/avatar-holder/hearts/text-heart"), "3");
  EXPECT_FALSE(Shown("HUD/player-info/avatar-holder/item-heart"));
}

TEST_F(GamePlaySceneTest, TheSkipButtonSlidesInAndOutByFiveHundredFromWhereItRests) {
  OpenStarLevel();
  Frames(1);  // laid out
  auto* rect = rh::RectOf(Find("HUD/button-skip-level"));
  // The two positions have different origins, so each keeps its own start and both must move by
  // the same 500.
  const float anchored = rect->anchoredPosition().x, local = Local("HUD/button-skip-level").x;
  EXPECT_EQ(anchored, 476) << "off the right edge until offered";
  GameController::ShowSkipLevel(true);
  Seconds(0.5);
  const float halfway = Local("HUD/button-skip-level").x;
  // Wide bounds: they show that the button is on its way at half a second, not that it follows a
  // certain curve.
  EXPECT_LT(halfway, local - 100);
  EXPECT_GT(halfway, local - 500);
  Seconds(0.55);
  EXPECT_NEAR(Local("HUD/button-skip-level").x, local - 500, 1e-3);
  // 476 - 500 puts the anchored position at -24, inside the right edge.
  EXPECT_NEAR(rect->anchoredPosition().x, anchored - 500, 1e-3);
  Seconds(1);
  EXPECT_NEAR(Local("HUD/button-skip-level").x, local - 500, 1e-3) << "it stays in";
  GameController::ShowSkipLevel(false);
  Seconds(1.05);
  EXPECT_NEAR(Local("HUD/button-skip-level").x, local, 1e-3);
}

TEST_F(GamePlaySceneTest, TheNoVideoNoticeDropsInForTwoSecondsThenLeaves) {
  OpenStarLevel();
  Frames(1);
  rh::GameObject* notice = Find("HUD/no-video");
  auto* rect = rh::RectOf(notice);
  const rh::Vec2 resting = rect->anchoredPosition();
  EXPECT_EQ(resting.y, 200) << "above the top edge";
  MainController::noVideoRewardEvent.Raise();
  EXPECT_TRUE(notice->activeSelf());
  Seconds(0.55);
  // 200 - 400 leaves the notice at -200, with no sideways movement.
  EXPECT_NEAR(rect->anchoredPosition().y, resting.y - 400, 1e-3);
  EXPECT_NEAR(rect->anchoredPosition().x, resting.x, 1e-3);
  // At 2.55 s it is still up; by 3.05 s it must be gone and back at its resting place, so that the
  // next notice drops from the same height.
  Seconds(2);
  EXPECT_TRUE(notice->activeSelf());
  Seconds(0.5);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_NEAR(rect->anchoredPosition().y, resting.y, 1e-3);
}

TEST_F(GamePlaySceneTest, TouchPadsReachBeyondTheirPicturesAndAFingerOnTheEdgeSteers) {
  OpenStarLevel();
  // Waits for the opening to finish before any finger is put down.
  Until([&] { return hud->m_ready; }, 5);
  auto box = [](const std::string& path) {
    rh::Vec3 c[4];
    Find(path)->GetComponent<rh::RectTransform>()->GetWorldCorners(c);
    // Corner 0 is the bottom left and corner 2 the top right, which is enough for an upright
    // rectangle in world units.
    return rh::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  };
  for (const char* pad : {"HUD/control-left", "HUD/control-right", "HUD/control-jump"}) {
    SCOPED_TRACE(pad);
    const rh::Rect area = box(pad), picture = box(std::string(pad) + "/picture");
    // At least 10 canvas units (1/128 world unit each) more on every side, more where there is room.
    const float unit = 1.0f / 128;
    EXPECT_LE(area.x, picture.x - 10 * unit);
    EXPECT_LE(area.y, picture.y - 10 * unit);
    EXPECT_GE(area.x + area.width, picture.x + picture.width + 10 * unit);
    EXPECT_GE(area.y + area.height, picture.y + picture.height + 10 * unit);
    EXPECT_GE(area.width * area.height, 1.5f * picture.width * picture.height) << "half as much again to land on";
  }
  // A finger just above the right arrow's picture, off the drawing, still rolls the ball.
  const rh::Rect right = box("HUD/control-right/picture");
  // 0.2 world units are 25.6 canvas units, beyond the 10 promised on each side, so this relies on
  // the extra room above the right pad.
  const rh::Vec3 above = rh::Camera::main()->WorldToScreenPoint({right.x + right.width / 2, right.y + right.height + 0.2f, 0});
  rh::Input::SetTouches({{1, above.xy()}});
  Frames(2);
  EXPECT_TRUE(Get<InputController>("InputController")->m_rightEnter);
  // Lifting the finger must clear the flag too, or the ball would go on rolling.
  rh::Input::SetTouches({});
  Frames(1);
  EXPECT_FALSE(Get<InputController>("InputController")->m_rightEnter);
}

}  // namespace
