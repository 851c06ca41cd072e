// Collider shapes: scale, mirroring, run-time changes, compound placement, bounds.
#include "PhysicsFixture.h"

#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/PolygonDecompose.h"

namespace rhtest {
namespace {

// One row for each collider type. The factory adds the collider to the object it is given and
// returns it as the base type, so one test body serves them all.
struct Kind {
  const char* name;
  std::function<Collider2D*(GameObject*)> add;
  int shapesWhenFlat;  // scale (1, 0): circles take the larger axis, a flat line stays a line
};
void PrintTo(const Kind& c, std::ostream* os) { *os << c.name; }

class ScaleTest : public PhysicsTest, public ::testing::WithParamInterface<Kind> {};

// Shrinks the collider to nothing, flattens it, then restores it, with a step after each change of
// scale before the shapes are counted. The ray checks that the world agrees with the count.
TEST_P(ScaleTest, ZeroAndTinyScalesLeaveNoShapeAndGrowingBackRestoresIt) {
  GameObject* g = Make("thing", {0, 0});
  Body(g, RigidbodyType2D::Dynamic, 0);  // a body with no shape must not trouble Box2D either
  Collider2D* c = GetParam().add(g);
  Steps(1);
  ASSERT_GE(c->shapeCount(), 1);
  // Covers exact zero, a size too small to make a shape, and a tiny mirrored one.
  for (float s : {0.0f, 1e-4f, -1e-5f}) {
    g->transform()->SetLocalScale({s, s, 1});
    Steps(1);
    EXPECT_EQ(c->shapeCount(), 0) << "scale " << s;
    EXPECT_FALSE(Physics2D::Raycast({0, -5}, {0, 1}, 10)) << "scale " << s;
  }
  g->transform()->SetLocalScale({1, 0, 1});  // flattened
  Steps(1);
  // The flattened edge keeps its two segments, (-1, 0) to (0, 0) and (0, 0) to (1, 0), whereas a
  // box or polygon loses its area and so has no shape.
  EXPECT_EQ(c->shapeCount(), GetParam().shapesWhenFlat);
  g->transform()->SetLocalScale({1, 1, 1});
  Steps(1);
  EXPECT_GE(c->shapeCount(), 1);
  // At x = 0.1 the ray meets the edge collider inside its right-hand segment and not at the corner
  // where the two segments join.
  EXPECT_TRUE(Physics2D::Raycast({0.1f, -5}, {0, 1}, 10));
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, ScaleTest,
    ::testing::Values(Kind{"Box", [](GameObject* g) -> Collider2D* { return g->AddComponent<BoxCollider2D>(); }, 0},
                      Kind{"Circle", [](GameObject* g) -> Collider2D* { return g->AddComponent<CircleCollider2D>(); }, 1},
                      Kind{"Polygon", [](GameObject* g) -> Collider2D* { return g->AddComponent<PolygonCollider2D>(); }, 0},
                      Kind{"Edge",
                           [](GameObject* g) -> Collider2D* {
                             auto* e = g->AddComponent<EdgeCollider2D>();
                             e->SetPoints({{-1, 0}, {0, 0.5f}, {1, 0}});
                             return e;
                           },
                           2}),
    [](const ::testing::TestParamInfo<Kind>& i) { return std::string(i.param.name); });

// Mirroring turns the triangle's counter-clockwise corner order into a clockwise one, and it must
// still give one solid piece, now reaching from x = -2 to 0.
TEST_F(PhysicsTest, ANegativeScaleMirrorsTheShape) {
  // A right triangle reaching to the right, on an object mirrored in x.
  GameObject* g = Make("ramp", {0, 0});
  auto* poly = g->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {2, 0}, {0, 1}});
  g->transform()->SetLocalScale({-1, 1, 1});
  Steps(1);
  ASSERT_EQ(poly->shapeCount(), 1);
  EXPECT_EQ(Physics2D::OverlapPoint({-0.5f, 0.2f}), poly);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.2f}), nullptr);
  EXPECT_NEAR(poly->bounds().min().x, -2.0f, 1e-5f);
  EXPECT_NEAR(poly->bounds().max().x, 0.0f, 1e-5f);

  GameObject* b = Make("boxed", {10, 0});
  BoxCollider2D* box = Box(b, {1, 1});
  box->SetOffset({1, 0});
  b->transform()->SetLocalScale({-2, 1, 1});
  Steps(1);
  // The offset is scaled with its sign, 10 + 1 * -2 = 8, while the size uses the absolute scale:
  // width 2, so an extent of 1.
  EXPECT_NEAR(box->bounds().center.x, 8.0f, 1e-5f);
  EXPECT_NEAR(box->bounds().extents.x, 1.0f, 1e-5f);
  EXPECT_EQ(Physics2D::OverlapPoint({7.2f, 0}), box);
  EXPECT_FALSE(box->OverlapsBounds(*poly));
  b->transform()->SetPosition({1, 0, 0});  // now reaching over to x = -1
  // The box now spans x from -2 to 0 and y from -0.5 to 0.5, over the triangle's bounds. No step
  // runs in between, so the bounds must follow the transform at once.
  EXPECT_TRUE(box->OverlapsBounds(*poly));
}

TEST_F(PhysicsTest, ConcavePolygonsAreSplitAndStillSolidEverywhere) {
  // An L: the notch at the top right must stay empty.
  GameObject* g = Make("ell", {0, 0});
  auto* poly = g->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  Steps(1);
  // An L is not convex, so a single convex shape could not cover it without filling the notch.
  EXPECT_GE(poly->shapeCount(), 2);
  // One point in the corner and one far along each arm, so a lost piece shows up.
  for (Vec2 inside : {Vec2{0.5f, 0.5f}, Vec2{2.5f, 0.5f}, Vec2{0.5f, 2.5f}}) EXPECT_EQ(Physics2D::OverlapPoint(inside), poly);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), nullptr);
}

// No step runs anywhere in this test, so every change must reach the next query by itself.
TEST_F(PhysicsTest, SizeOffsetRadiusAndPointsChangeTheShapeAtRunTime) {
  GameObject* g = Make("thing", {0, 0});
  BoxCollider2D* box = Box(g, {1, 1});
  // Casts from the left along the x axis, so it returns the x of the leftmost face: -2 for width
  // 4, then -1 once the box is offset by 1.
  auto hitX = [] { return Physics2D::Raycast({-10, 0}, {1, 0}).point.x; };
  EXPECT_NEAR(hitX(), -0.5f, 1e-4f);
  box->SetSize({4, 1});
  EXPECT_NEAR(hitX(), -2.0f, 1e-4f);
  box->SetOffset({1, 0});
  EXPECT_NEAR(hitX(), -1.0f, 1e-4f);
  // The box's face at x = -1 would otherwise hide the circle's at -0.5.
  box->SetEnabled(false);
  auto* circle = Circle(g, 0.5f);
  EXPECT_NEAR(hitX(), -0.5f, 1e-4f);
  circle->SetRadius(1.5f);
  EXPECT_NEAR(hitX(), -1.5f, 1e-4f);
  EXPECT_NEAR(circle->bounds().extents.y, 1.5f, 1e-5f);
}

TEST_F(PhysicsTest, ChildShapesSitWhereTheirTransformsAreOnTheParentBody) {
  GameObject* arm = Make("arm", {1, 1});
  Rigidbody2D* rb = Body(arm, RigidbodyType2D::Kinematic);
  arm->transform()->SetRotation(90);
  GameObject* tip = Make("tip", {0, 0}, arm->transform());
  // Replaces the world position that Make set. Under the arm at (1, 1), turned 90°, the tip lands
  // at (1, 3).
  tip->transform()->SetLocalPosition({2, 0, 0});
  tip->transform()->SetLocalScale({2, 2, 1});
  auto* c = Circle(tip, 0.25f);
  Steps(1);
  EXPECT_EQ(c->attachedRigidbody(), rb);
  // The scaled radius of 0.5 reaches y = 3.5, while the unscaled 0.25 would end at 3.25 and miss
  // this point.
  EXPECT_EQ(Physics2D::OverlapPoint({1, 3.4f}), c) << "local (2, 0) turned 90° is 2 up; radius doubled";
  // The tip would be here if the arm's rotation were ignored.
  EXPECT_EQ(Physics2D::OverlapPoint({3, 1}), nullptr);
  // Moving the child on its body moves the shape.
  tip->transform()->SetLocalPosition({-2, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({1, -1}), c);
  EXPECT_NEAR(c->bounds().center.y, -1.0f, 1e-5f);
}

// A collider belongs to the nearest Rigidbody2D on its own object or above it. The test takes
// these away one at a time: first the inner body, then the whole parent chain.
TEST_F(PhysicsTest, CollidersLeaveTheBodyWhenItGoesAndJoinTheNextOneUp) {
  GameObject* root = Make("root", {0, 0});
  Rigidbody2D* outer = Body(root, RigidbodyType2D::Kinematic);
  GameObject* mid = Make("mid", {0, 0}, root->transform());
  Rigidbody2D* inner = Body(mid, RigidbodyType2D::Kinematic);
  GameObject* leaf = Make("leaf", {0, 0}, mid->transform());
  auto* c = Circle(leaf, 0.5f);
  Steps(1);
  EXPECT_EQ(c->attachedRigidbody(), inner);
  // Destroys only the component; the object stays, so the leaf is still a descendant of root.
  Destroy(inner);
  Steps(1);
  EXPECT_EQ(c->attachedRigidbody(), outer);
  leaf->transform()->SetParent(nullptr);
  Steps(1);
  EXPECT_EQ(c->attachedRigidbody(), nullptr) << "a static body of its own";
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c);
}

// Runs without a scene, since the decomposition is a plain function on points.
TEST(PolygonDecompose, PiecesAreConvexSmallEnoughAndCoverTheArea) {
  // A comb with three teeth: concave, ten corners.
  std::vector<Vec2> comb{{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  // The 8 is the largest corner count a piece may have, as checked in the loop.
  auto pieces = ConvexPieces(comb, 8, 0.005f);
  ASSERT_FALSE(pieces.empty());
  float area = 0;
  for (auto& p : pieces) {
    EXPECT_TRUE(IsConvexCcw(p));
    EXPECT_LE(p.size(), 8u);
    // Shoelace formula, positive for counter-clockwise pieces. The sum matches the comb's area of
    // 8, a 5 by 1 base plus three unit teeth, when the pieces leave no gaps and do not overlap.
    for (size_t i = 0; i < p.size(); ++i) area += 0.5f * (p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y);
  }
  EXPECT_NEAR(area, 5 * 1 + 3 * 1, 1e-4f);
  // Clockwise input comes out counter-clockwise; degenerate input gives nothing.
  auto cw = ConvexPieces({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 8, 0.005f);
  ASSERT_EQ(cw.size(), 1u);
  EXPECT_TRUE(IsConvexCcw(cw[0]));
  EXPECT_TRUE(ConvexPieces({{0, 0}, {1, 0}, {2, 0}}, 8, 0.005f).empty());
  // This triangle has corners that are not in line, but its legs of 0.001 are shorter than the
  // 0.005 passed in, so it counts as degenerate too.
  EXPECT_TRUE(ConvexPieces({{0, 0}, {0.001f, 0}, {0, 0.001f}}, 8, 0.005f).empty());
}

}  // namespace
}  // namespace rhtest
