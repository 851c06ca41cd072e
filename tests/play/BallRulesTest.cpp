// Who counts as the ball, and which level objects ask for the tag alone or for the tag and
// the Player component as well; hurting the ball goes through the level run's health.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "objects/ObjectHome.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/BallRules.h"
#include "play/PlayTest.h"
#include "play/Player.h"
#include "play/Timeline.h"

namespace {

class BallRulesTest : public playtest::BallOnFloorTest {
 protected:
  // A body with a collider, tagged `tag`, without the ball's component.
  rh::GameObject* Body(const std::string& name, const std::string& tag) {
    rh::GameObject* g = rh::GameObject::Create(name, level->transform());
    g->SetTag(tag);
    g->transform()->SetPosition({-30, 5, 0});
    g->AddComponent<rh::Rigidbody2D>()->SetGravityScale(0);
    g->AddComponent<rh::CircleCollider2D>()->SetRadius(0.3f);
    return g;
  }
  rh::Collider2D* BallCollider() const { return ball->GetComponent<rh::CircleCollider2D>(); }
};

TEST_F(BallRulesTest, TheTagAloneMakesTheBallAndTheComponentMakesThePlayerBall) {
  rh::GameObject* impostor = Body("impostor", "Player");
  rh::GameObject* crate = Body("crate", "object-box");
  rh::GameObject* bare = Body("bare", "");
  rh::GameObject* gone = Body("gone", "Player");
  rh::Collider2D* goneCollider = gone->GetComponent<rh::CircleCollider2D>();
  rh::Destroy(gone);  // reports itself gone at once; its memory stays to the end of the frame
  struct Case {
    const char* what;
    rh::Collider2D* collider;
    bool ball, playerBall;
  } cases[] = {
      {"the ball", BallCollider(), true, true},
      {"a body tagged Player without the component", impostor->GetComponent<rh::CircleCollider2D>(), true, false},
      {"a crate", crate->GetComponent<rh::CircleCollider2D>(), false, false},
      {"an untagged body", bare->GetComponent<rh::CircleCollider2D>(), false, false},
      {"a destroyed ball", goneCollider, false, false},
      {"nothing", nullptr, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsBall(c.collider), c.ball) << c.what;
    EXPECT_EQ(BallPlayer(c.collider) != nullptr, c.playerBall) << c.what;
  }
  EXPECT_EQ(BallPlayer(BallCollider()), ball->GetComponent<Player>());
  EXPECT_EQ(BallPlayer(ball), ball->GetComponent<Player>()) << "the object form agrees";
  EXPECT_FALSE(IsBall(crate));
  EXPECT_EQ(FindBall(rh::SceneManager::ActiveScene()), ball);
  EXPECT_EQ(FindBall(nullptr), nullptr);
}

// Each level object meets a body tagged "Player" that lacks the Player component, then the
// ball: the pickups that credit the ball's facing ignore the impostor, everything else takes it.
TEST_F(BallRulesTest, EachLevelObjectUsesTheTestItsRuleAsksFor) {
  rh::Collider2D* impostor = Body("impostor", "Player")->GetComponent<rh::CircleCollider2D>();
  playtest::Timeline timeline;
  timeline.Watch(GameController::zoomCameraEvent);
  timeline.Watch(ObjectHome::areaEvent);
  struct Case {
    const char* templ;
    const char* child;  // the object whose sensor it is ("" for the root)
    bool impostorCounts;
    std::function<int()> reactions;
  } cases[] = {
      {"coin", "", false, [] { return MainModel::levelCoin; }},
      {"star", "", false, [] { return 100 - MainModel::remainPoint; }},
      {"key-treasure", "", false, [] { return MainModel::levelTreasureKeys; }},
      {"checkpoint", "", true, [] { return MainModel::savePoint ? 1 : 0; }},
      {"pillar", "", true, [] { return (MainModel::S_MAX_HEALTH - MainModel::health) / 20; }},
      {"zoom-zone", "", true, [&] { return timeline.Count("zoomCameraEvent(1.5,2)"); }},
      {"home", "area", true, [&] { return timeline.Count("areaEvent(true)"); }},
  };
  for (const Case& c : cases) {
    MainModel::levelCoin = MainModel::levelTreasureKeys = 0;
    MainModel::remainPoint = 100;
    MainModel::health = MainModel::S_MAX_HEALTH;
    MainModel::savePoint.reset();
    timeline.entries.clear();
    rh::GameObject* placed = Place(c.templ, {40, 5}, level->transform());
    rh::GameObject* g = *c.child ? placed->transform()->Find(c.child)->gameObject() : placed;
    rh::Component* sensor = nullptr;
    for (auto& comp : g->components())
      if (std::string(comp->typeName()).rfind("Obj", 0) == 0) sensor = comp.get();
    ASSERT_NE(sensor, nullptr) << c.templ;
    sensor->OnTriggerEnter2D(impostor);
    EXPECT_EQ(c.reactions(), c.impostorCounts ? 1 : 0) << c.templ << " and a tagged body without the component";
    if (!c.impostorCounts) {
      sensor->OnTriggerEnter2D(BallCollider());
      EXPECT_EQ(c.reactions(), 1) << c.templ << " and the ball";
    }
    rh::Destroy(placed);
    Frames(1);
  }
}

TEST_F(BallRulesTest, HurtingTheBallLowersItsHealthThroughTheHubUntilItIsDead) {
  playtest::Timeline timeline;
  timeline.Watch(GameController::updateHealthEvent);
  timeline.Watch(GameController::ballHurtEvent);
  MainModel::health = 30;
  HurtBall(20);
  EXPECT_EQ(MainModel::health, 10);
  HurtBall(20);
  EXPECT_EQ(MainModel::health, 0);
  HurtBall(20);  // a dead ball takes nothing more
  EXPECT_EQ(MainModel::health, 0);
  EXPECT_EQ(timeline.Lines(), (std::vector<std::string>{"updateHealthEvent(0.1)", "ballHurtEvent(false)",
                                                         "updateHealthEvent(0)", "ballHurtEvent(true)"}));
}

}  // namespace
