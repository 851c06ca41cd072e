// The world as a whole: content binding, scene switches and resets, determinism.
#include "PhysicsFixture.h"

#include <nlohmann/json.hpp>

#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/Template.h"

namespace rhtest {
namespace {

// The checks go from field values, read through the getters, to one physics query and then to a
// copied object. The hinge limits keep the order given, with max (-80) below min (0), so loading
// must not sort or clamp them.
TEST_F(PhysicsTest, TemplatesBindBodyColliderAndJointFields) {
  const Json tree = Json::parse(R"({
    "name": "lever", "position": [1, 2],
    "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "mass": 3, "freezeRotation": true},
      {"type": "BoxCollider2D", "size": [2, 0.5], "offset": [1, 0], "isTrigger": true, "friction": 0},
      {"type": "HingeJoint2D", "useLimits": true, "limits": {"min": 0, "max": -80}, "anchor": [0, 0]}
    ]})");
  GameObject* g = Instantiate(tree);
  ASSERT_NE(g, nullptr);
  auto* rb = g->GetComponent<Rigidbody2D>();
  auto* box = g->GetComponent<BoxCollider2D>();
  auto* hinge = g->GetComponent<HingeJoint2D>();
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0.0f);
  EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
  EXPECT_TRUE(rb->freezeRotation());
  EXPECT_EQ(box->size(), Vec2(2, 0.5f));
  EXPECT_EQ(box->offset(), Vec2(1, 0));
  EXPECT_TRUE(box->isTrigger());
  EXPECT_TRUE(hinge->useLimits());
  EXPECT_EQ(hinge->limits(), (JointAngleLimits2D{0, -80}));
  Steps(1);
  // The body sits at (1, 2) and the 2 by 0.5 box is offset by 1 in x, so it covers x from 1 to 3
  // and y from 1.75 to 2.25. The point (2.9, 2) is inside only if the offset was applied, because
  // without it the box would end at x = 2. The query also has to find triggers.
  EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 2}), box) << "the shape is built from the loaded fields";

  // A copy keeps them.
  GameObject* copy = Instantiate(g, nullptr);
  EXPECT_EQ(copy->GetComponent<BoxCollider2D>()->size(), Vec2(2, 0.5f));
  EXPECT_EQ(copy->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
}

// A component of the game holding a collider of any kind.
class Holder : public Component {
 public:
  RH_COMPONENT_TYPE(Holder)
  Ref<Collider2D> m_collider;
};
// Registration lets the JSON below use "Holder" as a type and fill m_collider by name.
RH_REGISTER_COMPONENT(Holder, RH_FIELD(m_collider));

// The reference names the child object "panel", not a component, and the field has the base type.
// Loading must therefore search that object for something that is a Collider2D and accept the
// BoxCollider2D.
TEST_F(PhysicsTest, ContentCanReferToAColliderOfAnyKind) {
  const Json tree = Json::parse(R"({
    "name": "door", "components": [{"type": "Holder", "m_collider": {"ref": "panel"}}],
    "children": [{"name": "panel", "components": [{"type": "BoxCollider2D"}]}]})");
  GameObject* g = Instantiate(tree);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetComponent<Holder>()->m_collider.get(), g->transform()->Find("panel")->gameObject()->GetComponent<BoxCollider2D>());
}

TEST_F(PhysicsTest, BadFieldValuesAreReportedByName) {
  struct Row {
    const char* component;
    const char* expectedText;
  };
  // Each row holds a single mistake, paired with text the message must contain: an unknown enum
  // name, a string where a pair is expected, an array where min and max are expected, and a
  // misspelt key, which must be reported rather than ignored.
  for (const Row& r : {Row{R"({"type": "Rigidbody2D", "bodyType": "Flying"})", "Flying"},
                       Row{R"({"type": "BoxCollider2D", "size": "big"})", "expected [x, y]"},
                       Row{R"({"type": "HingeJoint2D", "limits": [1, 2, 3]})", "min"},
                       Row{R"({"type": "CircleCollider2D", "radiuss": 2})", "radiuss"}}) {
    const Json tree = {{"name", "thing"}, {"components", Json::array({Json::parse(r.component)})}};
    BuildResult result = BuildTree(tree, "test");
    // This has to be a fatal check, since front() on an empty list is undefined.
    ASSERT_FALSE(result.errors.empty()) << r.component;
    EXPECT_NE(result.errors.front().find(r.expectedText), std::string::npos) << result.errors.front();
  }
}

TEST_F(PhysicsTest, SceneSwitchesAndResetsLeaveNoBodiesBehind) {
  SceneManager::RegisterScene("Level", [](Scene&) {
    Ground();
    Ball({0, 2});
    Ball({3, 2}, "keeper");
  });
  SceneManager::RegisterScene("Empty", [](Scene&) {});
  SceneManager::LoadScene("Level");
  Steps(30);
  // The ground counts as a body too: one for it and two for the balls.
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 3);
  // The ball has to be marked while "Level" is still active, because loading "Empty" removes
  // whatever is not kept.
  DontDestroyOnLoad(SceneManager::ActiveScene()->Find("keeper"));
  SceneManager::LoadScene("Empty");
  Steps(1);
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 1) << "only the object kept across scenes";
  EXPECT_EQ(PhysicsWorld::Get().colliders().size(), 1u);
  // Unlike a scene switch, a reset also removes the object marked to be kept, along with the
  // tracked pairs.
  Engine::Get().Reset();
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 0);
  EXPECT_TRUE(PhysicsWorld::Get().colliders().empty());
  EXPECT_TRUE(PhysicsWorld::Get().tracker().pairs().empty());
}

// A pile of balls and boxes tumbling onto a ramp and a floor; returns every pose at the end.
std::vector<float> Tumble() {
  // Both runs must start from the same state, so whatever an earlier run or test left behind is
  // cleared first.
  Engine::Get().Reset();
  SceneManager::LoadScene("Test");
  Engine::Get().Tick(0);
  GameObject* floor = GameObject::Create("floor");
  floor->transform()->SetPosition({0, -1, 0});
  // A height of 2 centred on y = -1 puts the top of the floor at y = 0, level with the foot of the
  // ramp.
  floor->AddComponent<BoxCollider2D>()->SetSize({30, 2});
  GameObject* ramp = GameObject::Create("ramp");
  // The slope falls from (-6, 4) to (0, 0), and the pieces start above it.
  ramp->AddComponent<PolygonCollider2D>()->SetPoints({{-6, 0}, {0, 0}, {-6, 4}});
  std::vector<Rigidbody2D*> bodies;
  for (int i = 0; i < 30; ++i) {
    GameObject* g = GameObject::Create("piece");
    // Three rows of ten: i % 10 picks the column and the integer division i / 10 the row. Piece
    // 23, for example, starts at x = -5 + 0.37 * 3 = -3.89 and y = 6 + 2 = 8.
    g->transform()->SetPosition({-5.0f + 0.37f * static_cast<float>(i % 10), 6.0f + static_cast<float>(i / 10), 0});
    g->transform()->SetRotation(static_cast<float>(i) * 17.0f);
    bodies.push_back(g->AddComponent<Rigidbody2D>());
    if (i % 2) g->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    else g->AddComponent<BoxCollider2D>()->SetSize({0.35f, 0.3f});
  }
  // Passing a constant step keeps the real clock out of the result.
  for (int i = 0; i < 300; ++i) Engine::Get().Tick(Time::kFixedDeltaTime);
  std::vector<float> poses;
  // Each body adds x, y and rotation in order of creation, so index 1 is the height of the first
  // piece, which started at 6.
  for (Rigidbody2D* b : bodies) {
    poses.push_back(b->position().x);
    poses.push_back(b->position().y);
    poses.push_back(b->rotation());
  }
  return poses;
}

TEST_F(PhysicsTest, TwoIdenticalRunsGiveIdenticalPoses) {
  const std::vector<float> first = Tumble();
  const std::vector<float> second = Tumble();
  ASSERT_EQ(first.size(), second.size());
  // The comparison is exact on purpose: a tolerance would hide small differences between the runs.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
  // And the pile really moved (the test would be empty otherwise).
  EXPECT_LT(first[1], 5.0f);
}

}  // namespace
}  // namespace rhtest
