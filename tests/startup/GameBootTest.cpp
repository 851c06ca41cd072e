// The game's settings step on the shipped settings: layers by name, the collision matrix and
// the sorting layers; a missing file changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Physics2D.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Registry.h"
#include "startup/GameBoot.h"

namespace {

// Runs the settings step once on the shipped content and once on a folder that does not exist,
// then reads the results back through the static layer, collision and sorting tables. Those tables
// outlive a single test, so TearDown restores the collision matrix and the sorting layers for
// whichever test runs next.
class GameBootTest : public ::testing::Test {
 protected:
  void TearDown() override {
    rh::Physics2D::ResetCollisionMatrix();
    rh::SortingLayers::ResetToDefault();
  }
};

TEST_F(GameBootTest, TheSettingsNameTheLayersAndSayWhichLayersMeet) {
  ASSERT_TRUE(GameBoot::ApplySettings(std::string(ROLLHOME_SOURCE_DIR) + "/content"));
  EXPECT_EQ(rh::Layers::NameToLayer("Ground"), 8);
  EXPECT_EQ(rh::Layers::NameToLayer("Rescue"), 16);
  struct Case {
    const char *a, *b;
    bool meet;
  } cases[] = {
      {"Player", "Ground", true},   {"Player", "Trigger", true},  {"Player", "PhysicObject", true},
      {"Trigger", "Ground", false}, {"Magnet", "Player", false},  {"Border", "Border", false},
      {"Rescue", "Bullet", false},  {"Monster", "Ground", true},
  };
  for (const Case& c : cases) {
    const int a = rh::Layers::NameToLayer(c.a), b = rh::Layers::NameToLayer(c.b);
    // The getter says whether a pair is ignored, hence the negation: Trigger and Ground have meet
    // false, so it must return true. The swapped call below holds the matrix to being symmetric.
    EXPECT_EQ(!rh::Physics2D::GetIgnoreLayerCollision(a, b), c.meet) << c.a << " " << c.b;
    EXPECT_EQ(!rh::Physics2D::GetIgnoreLayerCollision(b, a), c.meet) << c.b << " " << c.a;
  }
  EXPECT_EQ(rh::SortingLayers::Names().back(), "UI");
  EXPECT_LT(rh::SortingLayers::IndexOf("Objects"), rh::SortingLayers::IndexOf("Effects"));
}

TEST_F(GameBootTest, MissingSettingsAreReportedAndChangeNothing) {
  // Set before the failing call, so the later check shows that an existing entry survives it.
  rh::Physics2D::IgnoreLayerCollision(3, 4);
  EXPECT_FALSE(GameBoot::ApplySettings("/nonexistent-rollhome-resources"));
  EXPECT_TRUE(rh::Physics2D::GetIgnoreLayerCollision(3, 4));
  // The shipped list ends in UI, so Effects in last place means it was not applied.
  EXPECT_EQ(rh::SortingLayers::Names().back(), "Effects") << "the default list";
}

}  // namespace
