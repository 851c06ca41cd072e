// Ray and circle casts and overlap tests.
#include "PhysicsFixture.h"

#include "platform/physics/EdgeCollider2D.h"

namespace rhtest {
namespace {

// Boxes of size 2 reach one unit either side of their centres, so near covers x from -1 to 1, far
// 3 to 5 and zone 7 to 9, all with y from -1 to 1. The distances expected in the tests follow from
// these faces, so moving or resizing a box changes them.
class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // The base set-up must come first: it resets the engine and loads the scene these objects are
    // created in.
    PhysicsTest::SetUp();
    Layers::Define(10, "Solid");
    Layers::Define(11, "Zone");
    // Two unit boxes on the x axis at x = 0 and x = 4, and a trigger zone at x = 8.
    near_ = Make("near", {0, 0});
    Box(near_, {2, 2});
    near_->SetLayer(10);
    far_ = Make("far", {4, 0});
    Box(far_, {2, 2});
    far_->SetLayer(10);
    zone_ = Make("zone", {8, 0});
    Box(zone_, {2, 2}, true);
    zone_->SetLayer(11);
  }
  Collider2D* C(GameObject* g) const { return g->GetComponent<BoxCollider2D>(); }
  GameObject* near_ = nullptr;
  GameObject* far_ = nullptr;
  GameObject* zone_ = nullptr;
};

TEST_F(QueryTest, ARayReportsTheFirstShapeWithPointNormalDistanceAndFraction) {
  // From x = -5 to the near face at x = -1 is 4 units, and 4 of the 20 allowed gives the fraction
  // 0.2.
  RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, C(near_));
  EXPECT_EQ(hit.transform(), near_->transform());
  EXPECT_NEAR(hit.point.x, -1.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit.fraction, 0.2f, 1e-5f);
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 3.9f)) << "too short";
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {0, 0}, 10)) << "no direction";
}

TEST_F(QueryTest, ARayAlongANodesOwnAxisTurnsWithTheNodeAndItsParents) {
  struct Case {
    const char* what;
    Vec2 at;
    float parentTurn, ownTurn;
    LayerMask mask;
    const char* hits;  // nullptr: nothing
    float distance;
  };
  const LayerMask solid = Layers::Mask({"Solid"}), zone = Layers::Mask({"Zone"});
  // The cast direction is (0, -1) in the head's own axes. The parent's and the head's turns add
  // up, so 0 + 90 and 45 + 45 both turn it into world +x. From x = -5 the near face is then 4 away
  // and the zone's face at x = 7 is 12 away.
  const Case cases[] = {
      {"upright, down onto the near box", {0, 5}, 0, 0, solid, "near", 4},
      {"turned a quarter: its down is +x", {-5, 0}, 0, 90, solid, "near", 4},
      {"the parent's turn counts too", {-5, 0}, 45, 45, solid, "near", 4},
      {"the mask picks the zone beyond", {-5, 0}, 0, 90, zone, "zone", 12},
      {"upside down: its down is world up", {0, 5}, 180, 0, kAllLayers, nullptr, 0},
      {"starting inside a box skips it", {0, 0}, 0, 90, solid, "far", 3},
  };
  for (const Case& c : cases) {
    GameObject* parent = Make("parent", {0, 0});
    parent->transform()->SetRotation(c.parentTurn);
    GameObject* head = Make("head", c.at, parent->transform());
    head->transform()->SetLocalRotation(c.ownTurn);
    head->transform()->SetPosition({c.at.x, c.at.y, 0});
    RaycastHit2D hit = Physics2D::RaycastAlong(head->transform(), {0, -1}, kInfinity, c.mask);
    if (!c.hits) {
      EXPECT_FALSE(hit) << c.what;
    } else {
      ASSERT_TRUE(hit) << c.what;
      EXPECT_EQ(hit.collider->gameObject()->name(), c.hits) << c.what;
      EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    }
    // The head goes with its parent, and the step lets the destruction take effect before the next
    // case builds its own pair.
    Destroy(parent);
    Steps(1);
  }
  EXPECT_FALSE(Physics2D::RaycastAlong(nullptr, {0, -1}));
}

TEST_F(QueryTest, ARayStartingInsideAShapeSkipsItAndReportsWhatLiesBeyond) {
  // The start lies within the near box, so the first face that counts is the far box's at x = 3.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});  // "infinite" distance
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, C(far_));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1})) << "nothing above but the box it starts in";
}

TEST_F(QueryTest, MasksAndTheTriggerSettingChooseWhatRaysSee) {
  const LayerMask zoneOnly = Layers::Mask({"Zone"});
  EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}, kInfinity, zoneOnly).collider, C(zone_));
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, kInfinity, Layers::Mask({"Default"})));

  // No mask is given, so both layers are seen, the trigger included, and the hits are expected
  // nearest first.
  std::vector<RaycastHit2D> all = Physics2D::RaycastAll({-5, 0}, {1, 0});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider, C(near_));
  EXPECT_EQ(all[1].collider, C(far_));
  EXPECT_EQ(all[2].collider, C(zone_));

  // This setting is static and would outlast the test; the fixture's TearDown turns it back on.
  Physics2D::queriesHitTriggers = false;
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, kInfinity, zoneOnly));
  EXPECT_EQ(Physics2D::RaycastAll({-5, 0}, {1, 0}).size(), 2u);
}

TEST_F(QueryTest, ACircleCastReportsShapesOverlappingItsStartAtDistanceZero) {
  // A ball of radius 0.5 resting on top of the near box, cast 0.05 down: the ball's ground test.
  RaycastHit2D hit = Physics2D::CircleCast({0, 1.5f}, 0.5f, {0, -1}, 0.05f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, C(near_));
  EXPECT_FLOAT_EQ(hit.distance, 0.0f);
  EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

  // Overlapping deeply counts too, with the normal out of the shape toward the centre.
  hit = Physics2D::CircleCast({0.2f, 1.2f}, 0.5f, {0, -1}, 0.05f);
  // The centre is 0.2 above the top and the radius is 0.5, so the circle sinks 0.3 into the box.
  // The contact point lies straight below the centre, hence x = 0.2.
  EXPECT_EQ(hit.collider, C(near_));
  EXPECT_FLOAT_EQ(hit.distance, 0.0f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 0.2f, 1e-3f);
  // Even with its centre inside the shape.
  hit = Physics2D::CircleCast({0.2f, 0.5f}, 0.5f, {0, -1}, 0.05f);
  EXPECT_EQ(hit.collider, C(near_));
  EXPECT_FLOAT_EQ(hit.distance, 0.0f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << "against the cast";
}

TEST_F(QueryTest, ACircleCastFindsTheFirstShapeAlongItsPath) {
  // The distance is how far the centre travels, not how far away the contact point is: the circle
  // touches the top at y = 1 when its centre is at 1.5, which is 3.5 below the start.
  RaycastHit2D hit = Physics2D::CircleCast({0, 5}, 0.5f, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, C(near_));
  EXPECT_NEAR(hit.distance, 3.5f, 0.02f);
  EXPECT_NEAR(hit.centroid.y, 1.5f, 0.02f);
  EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_FALSE(Physics2D::CircleCast({0, 5}, 0.5f, {0, -1}, 3.4f)) << "stops short";
  // Sideways through the gap between the boxes' tops: a circle of radius 1.1 scrapes them.
  EXPECT_FALSE(Physics2D::CircleCast({2, 5}, 0.9f, {0, -1}, 10, Layers::Mask({"Solid"})));
  // The gap runs from x = 1 to x = 3, so a circle centred on x = 2 fits through with a radius
  // below 1: 0.9 passes and 1.1 touches.
  EXPECT_TRUE(Physics2D::CircleCast({2, 5}, 1.1f, {0, -1}, 10, Layers::Mask({"Solid"})));
}

TEST_F(QueryTest, OverlapTestsReportWhatIsThereNow) {
  EXPECT_EQ(Physics2D::OverlapPoint({4.5f, 0.5f}), C(far_));
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, 0.9f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircleAll({2, 0}, 1.1f).size(), 2u);
  // The bar reaches 1.1 either side of x = 2, from 0.9 to 3.1, just into both boxes. Upright it
  // only covers 1.9 to 2.1 and touches neither.
  EXPECT_EQ(Physics2D::OverlapBoxAll({2, 0}, {2.2f, 0.2f}, 0).size(), 2u);
  // Turned by 90° the same bar stands upright between the two boxes.
  EXPECT_EQ(Physics2D::OverlapBox({2, 0}, {2.2f, 0.2f}, 90), nullptr);
  EXPECT_EQ(Physics2D::OverlapBox({8, 0}, {0.1f, 0.1f}, 0, Layers::Mask({"Solid"})), nullptr);

  // Queries see transforms moved since the last step.
  far_->transform()->SetPosition({2.5f, 0, 0});
  // The far box now covers x from 1.5 to 3.5. No step has run since the move, so the query itself
  // has to pick up the new position.
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), C(far_));

  GameObject* probe = Make("probe", {0.5f, 1.2f});
  Circle(probe, 0.5f);
  std::vector<Collider2D*> found;
  // The probe's lowest point is y = 0.7, inside the near box, and its right edge at x = 1 stays
  // clear of the moved far box. The count of 1 also shows that the probe's own collider is left
  // out, although the mask admits every layer.
  EXPECT_EQ(Physics2D::OverlapCollider(probe->GetComponent<CircleCollider2D>(), kAllLayers, found), 1);
  EXPECT_EQ(found.front(), C(near_));
}

TEST_F(QueryTest, EdgesBlockRaysFromBothSides) {
  GameObject* line = Make("line", {0, 5});
  auto* edge = line->AddComponent<EdgeCollider2D>();
  edge->SetPoints({{-2, 0}, {2, 0}});
  // One ray comes from below the line and one from above, and both must hit it: an edge has no
  // open side for queries.
  EXPECT_EQ(Physics2D::Raycast({0, 3}, {0, 1}).collider, edge);
  EXPECT_EQ(Physics2D::Raycast({0, 7}, {0, -1}).collider, edge);
}

}  // namespace
}  // namespace rhtest
