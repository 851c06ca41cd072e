// Nodes that follow the bones of a skeleton, and the colliders they carry.
#include <gtest/gtest.h>

#include "RenderFixtures.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/BoneFollower.h"
#include "platform/render/Rigs.h"
#include "platform/render/SkeletonAnimation.h"

using namespace rh;

namespace {

// A hand one unit right of the root that, in one second, slides 2 more units right and
// turns a quarter.
const char* kRig = R"({"bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 1}],
  "animations": {"swing": {"bones": {"hand": {
      "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 2, "y": 0}],
      "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}}})";

constexpr float kFrame = 1.0f / 60;

class BoneFollowerTest : public rhtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_EQ(Rigs::Load("arm", kRig), "");
    rhtest::Log().clear();
  }
  void TearDown() override {
    SceneTest::TearDown();
    Rigs::Clear();
  }
  // A skeleton at `at` playing "swing" once, with a kinematic body like a boss's.
  GameObject* Boss(Vec2 at, float scaleX = 1) {
    GameObject* g = GameObject::Create("boss");
    g->SetActive(false);
    g->transform()->SetPosition({at.x, at.y, 0});
    g->transform()->SetLocalScale({scaleX, 1, 1});
    auto* a = g->AddComponent<SkeletonAnimation>();
    a->rig = "arm";
    a->animationName = "swing";
    a->loop = false;
    g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    g->SetActive(true);
    return g;
  }
  static BoneFollower* Follower(const std::string& name, Transform* parent, const std::string& bone) {
    GameObject* g = GameObject::Create(name, parent);
    auto* f = g->AddComponent<BoneFollower>();
    f->boneName = bone;
    return f;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Tick(kFrame);
  }
  static void ExpectNear(Vec3 p, Vec2 want, const char* what) {
    EXPECT_NEAR(p.x, want.x, 2e-3f) << what;
    EXPECT_NEAR(p.y, want.y, 2e-3f) << what;
  }
};

TEST_F(BoneFollowerTest, TheNodeIsPlacedOnTheBoneEveryFrameAndMirroredWithTheSkeleton) {
  GameObject* boss = Boss({10, 0});
  BoneFollower* hand = Follower("hand", boss->transform(), "hand");
  EXPECT_TRUE(hand->Follow());
  ExpectNear(hand->transform()->position(), {11, 0}, "at once, in the setup pose");
  Frames(30);
  ExpectNear(hand->transform()->localPosition(), {2, 0}, "half way through the swing");
  EXPECT_NEAR(hand->transform()->localRotation(), 45, 0.05f);
  ExpectNear(hand->transform()->position(), {12, 0}, "in the world");

  // A mirrored skeleton mirrors its followers; one placed deeper still lands on the bone.
  GameObject* mirrored = Boss({-10, 0}, -1);
  BoneFollower* left = Follower("left", mirrored->transform(), "hand");
  GameObject* holder = GameObject::Create("holder", boss->transform());
  holder->transform()->SetLocalPosition({0, 3, 0});
  holder->transform()->SetLocalRotation(90);
  BoneFollower* deep = Follower("deep", holder->transform(), "hand");
  Frames(30);
  ExpectNear(left->transform()->position(), {-12, 0}, "mirrored: to the left of its skeleton, half way");
  EXPECT_NEAR(left->transform()->localRotation(), 45, 0.05f) << "turned in its mirrored parent's space";
  ExpectNear(deep->transform()->position(), {13, 0}, "through its parent");
  EXPECT_NEAR(deep->transform()->rotation(), 90, 0.05f);
  ExpectNear(hand->transform()->position(), {13, 0}, "the swing's end pose is held");

  // Moved with its skeleton's object in the same frame, however the object is moved.
  boss->transform()->SetPosition({0, 5, 0});
  ExpectNear(hand->transform()->position(), {3, 5}, "carried by the skeleton's object");
}

TEST_F(BoneFollowerTest, ACollidersOnAFollowerTouchWhatTheBoneReachesWithoutFlickering) {
  // A static target the hand reaches at about 0.63 s (hand box 0.5 wide, target from x 12.5).
  GameObject* target = GameObject::Create("target");
  target->transform()->SetPosition({13, 0, 0});
  target->AddComponent<BoxCollider2D>()->SetSize({1, 1});
  GameObject* boss = Boss({10, 0});
  BoneFollower* spike = Follower("spike", boss->transform(), "hand");
  auto* box = spike->gameObject()->AddComponent<BoxCollider2D>();
  box->SetSize({0.5f, 0.5f});
  box->SetIsTrigger(true);
  spike->gameObject()->AddComponent<rhtest::Recorder>();
  Frames(33);  // 0.55 s
  EXPECT_EQ(rhtest::Count("spike TriggerEnter target"), 0) << "not there yet";
  Frames(33);  // to 1.1 s: the shape is rebuilt at every step while the bone moves inside
  EXPECT_EQ(rhtest::Count("spike TriggerEnter target"), 1);
  EXPECT_EQ(rhtest::Count("spike TriggerExit target"), 0);
  EXPECT_GT(rhtest::Count("spike TriggerStay target"), 10);
  EXPECT_EQ(box->attachedRigidbody(), boss->GetComponent<Rigidbody2D>()) << "part of the boss's body";
}

TEST_F(BoneFollowerTest, AnUnknownBoneLeavesTheNodeWhereItIs) {
  GameObject* boss = Boss({0, 0});
  BoneFollower* f = Follower("lost", boss->transform(), "tail");
  f->transform()->SetLocalPosition({0.5f, 0.5f, 0});
  EXPECT_FALSE(f->Follow());
  Frames(10);
  ExpectNear(f->transform()->localPosition(), {0.5f, 0.5f}, "stays");
  BoneFollower* orphan = Follower("orphan", nullptr, "hand");
  EXPECT_EQ(orphan->source(), nullptr);
  EXPECT_FALSE(orphan->Follow());
}

}  // namespace
