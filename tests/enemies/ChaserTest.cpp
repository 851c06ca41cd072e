// The boulder that chases the ball, from the shipped template: its push every step, the hit on
// entry and the repeat hits while the ball stays, riding carriers, and the tag it alone carries.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/GameConstant.h"
#include "enemies/MonsterTest.h"
#include "enemies/monsters/ObjectMonsterFollow.h"
#include "objects/Riders.h"
#include "platform/physics/Collider2D.h"
#include "play/GameController.h"
#include "play/Timeline.h"

namespace {

class ChaserTest : public monstertest::MonsterTest {
 protected:
  static ObjectMonsterFollow* Chaser(rh::GameObject* g) { return g->GetComponent<ObjectMonsterFollow>(); }
};

// One step from rest in the air: Δv = ±80 × 0.02 / m, less the drag of that step.
TEST_F(ChaserTest, EveryStepTheChaserIsPushedTowardsTheBallAndRightWhenLevelWithIt) {
  struct Case {
    const char* where;
    float ballX;
    float sign;
  } cases[] = {{"left of it", 40, -1}, {"right of it", 60, +1}, {"level with it", 50, +1}};
  for (const Case& c : cases) {
    rh::GameObject* g = Add("monster-follow", {50, 10});
    ObjectMonsterFollow* chaser = Chaser(g);
    BallTo(c.ballX);
    Steps(1);
    rh::Rigidbody2D* body = chaser->m_rigidbody.get();
    ASSERT_NE(body, nullptr);
    const float dv = static_cast<float>(chaser->m_force) * rh::Time::kFixedDeltaTime / body->mass();
    EXPECT_NEAR(body->velocity().x, c.sign * dv / (1 + rh::Time::kFixedDeltaTime * body->drag()), 1e-3f)
        << "the ball " << c.where;
    rh::Destroy(g);
    Frames(1);
  }
  // Without a ball when it starts it never moves.
  rh::Destroy(ball);
  Frames(1);
  rh::GameObject* g = Add("monster-follow", {50, 0});
  Seconds(1);
  EXPECT_EQ(Chaser(g)->m_player.get(), nullptr);
  EXPECT_EQ(g->transform()->position().x, 50);
}

// Beside the ball in its zone but clear of its body: 20 at once, 20 a second later and every
// second it stays; leaving stops the count, coming back costs 20 at once again.
TEST_F(ChaserTest, TheBallLoses20OnEntryAnd20EverySecondItStaysAndLeavingStopsTheCount) {
  playtest::Timeline hub;
  hub.Watch(GameController::updateHealthEvent);
  rh::GameObject* g = Add("monster-follow", {20, 0}, {{"ObjectMonsterFollow", {{"m_force", 0}}}});
  Steps(1);
  const double entered = rh::Time::time();
  BallTo(21.07f);
  Seconds(2.6);
  BallTo(0);  // out, 0.4 s before the next hit was due
  Seconds(0.1);
  EXPECT_FALSE(Chaser(g)->m_timer.IsRunning());
  Seconds(0.5);
  const double back = rh::Time::time();
  BallTo(21.07f);
  Seconds(1.2);
  ASSERT_EQ(hub.entries.size(), 5u) << ::testing::PrintToString(hub.Lines());
  const std::vector<double> expected = {entered, entered + 1, entered + 2, back, back + 1};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(hub.entries[i].first, expected[i], 0.06) << "hit " << i;
  EXPECT_EQ(Health(), 0);
}

// The chaser rides carriers like the ball and boxes: an island takes it along and gives it back
// under its home parent, at its own scale, interpolated again.
TEST_F(ChaserTest, TheChaserRidesAnIslandAndComesHomeWhenItLeaves) {
  rh::GameObject* island = Add("island", {0, 0}, {{"ObjectIsland", {{"m_path", {{70, 3, 0}, {78, 3, 0}}}, {"m_moveTime", 2}}}});
  rh::GameObject* g = Add("monster-follow", {70, 3.05f}, {{"ObjectMonsterFollow", {{"m_force", 0}}}});
  ObjectMonsterFollow* chaser = Chaser(g);
  ASSERT_LT(Until([&] { return g->transform()->parent() == island->transform(); }, 1), 1) << "boarded";
  EXPECT_EQ(FindRider(g).tag(), GameConstant::TAG_MONSTER_MOVE_GROUND);
  Seconds(2);
  EXPECT_GT(g->transform()->position().x, 73) << "carried";
  EXPECT_EQ(g->transform()->parent(), island->transform());

  island->transform()->SetLocalScale({2, 2, 1});  // a carrier's scale must not stay on it
  g->transform()->SetPosition({60, 3, 0});        // off the island
  ASSERT_LT(Until([&] { return g->transform()->parent() == level->transform(); }, 1), 1) << "given back";
  EXPECT_EQ(chaser->parent.get(), level->transform());
  EXPECT_EQ(g->transform()->localScale().x, chaser->m_scale.x);
  EXPECT_EQ(chaser->m_rigidbody->interpolation(), rh::RigidbodyInterpolation2D::Interpolate);
}

// The tag "monster-move-ground" is the chasers' own: the shipped ground, walls and every other
// template do without it, so plates, carriers and teleports never mistake them for a chaser.
TEST_F(ChaserTest, OnlyTheChaserCarriesTheTagThatPlatesCarriersAndTeleportsKnow) {
  namespace fs = std::filesystem;
  std::vector<std::string> tagged;
  std::function<void(const rh::Json&, const std::string&)> scan = [&](const rh::Json& tree, const std::string& file) {
    if (tree.value("tag", "") == GameConstant::TAG_MONSTER_MOVE_GROUND) tagged.push_back(file);
    for (const rh::Json& child : tree.value("children", rh::Json::array())) scan(child, file);
  };
  for (const auto& e : fs::directory_iterator(fs::path(ROLLHOME_SOURCE_DIR) / "content/templates/level"))
    scan(playtest::ContentJson("templates/level/" + e.path().filename().string()), e.path().stem().string());
  EXPECT_EQ(tagged, std::vector<std::string>{"monster-follow"});

  rh::GameObject* walker = Add("monster-move-flat", {30, 0});
  rh::GameObject* chaser = Add("monster-follow", {40, 0});
  EXPECT_FALSE(FindRider(walker)) << "a walker is no rider";
  EXPECT_TRUE(FindRider(chaser));
}

}  // namespace
