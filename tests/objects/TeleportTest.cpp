// Teleports, from the shipped template: who goes through, where and how a body comes out, and
// the lists that keep it from bouncing straight back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "objects/ObjectTeleport.h"
#include "objects/ObjectTeleportChild.h"
#include "objects/Projectile.h"
#include "objects/TransportTest.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

namespace {

// A bullet of the kind that restarts its own flight.
class TestBullet : public rh::Component, public Projectile {
 public:
  RH_COMPONENT_TYPE(TestBullet)
  void Reset(rh::Vec2 direction) override {
    restartedWith = direction;
    ++restarts;
  }
  rh::Vec2 restartedWith{0, 0};
  int restarts = 0;
};

class TeleportTest : public transporttest::TransportTest {
 protected:
  void SetUp() override {
    TransportTest::SetUp();
    BallBody()->SetGravityScale(0);  // speeds and places stay exactly as the teleports leave them
  }
  ObjectTeleport* Teleport(rh::Vec2 at, const std::string& privateKey, const std::string& publicKey, float rotation = 0) {
    rh::Json extra = rh::Json::object();
    if (rotation != 0) extra["rotation"] = rotation;
    return Add("teleport", at, {{"ObjectTeleport", {{"m_privateKey", privateKey}, {"m_publicKey", publicKey}}}}, extra)
        ->GetComponent<ObjectTeleport>();
  }
  // A two-way pair: a at (10, y), b at (30, y) turned by `rotation`.
  void Pair(float rotation = 0, float y = 3) {
    const std::string at = std::to_string(y);
    a = Teleport({10, y}, "to-a" + at, "to-b" + at);
    b = Teleport({30, y}, "to-b" + at, "to-a" + at, rotation);
    Frames(1);
  }
  // A body of `tag` with a circle of radius r, no gravity.
  rh::GameObject* Body(const std::string& tag, rh::Vec2 at, float r = 0.3f) {
    rh::GameObject* g = rh::GameObject::Create(tag, level->transform());
    g->SetTag(tag);
    g->transform()->SetPosition({at.x, at.y, 0});
    g->AddComponent<rh::Rigidbody2D>()->SetGravityScale(0);
    g->AddComponent<rh::CircleCollider2D>()->SetRadius(r);
    return g;
  }
  ObjectTeleport* a = nullptr;
  ObjectTeleport* b = nullptr;
};

TEST_F(TeleportTest, ABodyComesOutOfThePartnerAtItsOwnSpeedInTheExitsDirection) {
  struct Case {
    float rotation;  // of the exit teleport
    rh::Vec2 velocity;
  } cases[] = {{0, {6, 0}}, {0, {3, -4}}, {90, {5, 0}}, {180, {2, 2}}, {-45, {0, -7}}};
  float y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    Pair(c.rotation, y += 10);
    BallTo(rh::Vec2{10, y} - c.velocity.Normalized() * 0.9f, c.velocity);  // about to go in
    Until([&] { return a->Ignores(ball); }, 1);
    ASSERT_TRUE(a->Ignores(ball));
    const rh::Vec2 out = BallBody()->velocity();
    const rh::Vec2 dir = b->ExitDirection();
    EXPECT_NEAR(dir.x, std::cos(c.rotation * 3.14159265f / 180), 1e-4f);
    EXPECT_NEAR(dir.y, std::sin(c.rotation * 3.14159265f / 180), 1e-4f);
    EXPECT_NEAR(out.Length(), c.velocity.Length(), 0.02f) << "its speed kept";
    EXPECT_NEAR(out.x, dir.x * out.Length(), 1e-3f);
    EXPECT_NEAR(out.y, dir.y * out.Length(), 1e-3f);
  }
}

TEST_F(TeleportTest, TheBallBoxesAndBulletsGoThroughNothingElse) {
  Pair();
  rh::GameObject* box = Add("box", {10, 6});
  box->GetComponent<rh::Rigidbody2D>()->SetGravityScale(0);
  rh::GameObject* bullet = Body(GameConstant::TAG_BULLET, {10, 9});
  auto* flight = bullet->AddComponent<TestBullet>();
  rh::GameObject* plainBullet = Body(GameConstant::TAG_BULLET, {10, 12});
  plainBullet->GetComponent<rh::Rigidbody2D>()->SetVelocity({4, 0});
  rh::GameObject* impostor = Body(GameConstant::TAG_PLAYER, {10, 15});  // the tag without the ball
  rh::GameObject* untagged = Body("", {10, 18});
  rh::GameObject* coin = Body("coin", {10, 21});
  struct Case {
    rh::GameObject* body;
    bool through;
  } cases[] = {{ball, true},       {box, true},      {bullet, true}, {plainBullet, true},
               {impostor, false},  {untagged, false}, {coin, false}};
  for (const Case& c : cases) {
    const rh::Vec3 before = c.body->transform()->position();
    a->OnTriggerEnter2D(c.body->GetComponent<rh::Collider2D>());
    const rh::Vec3 after = c.body->transform()->position();
    EXPECT_EQ(a->Ignores(c.body), c.through) << c.body->name();
    EXPECT_EQ(std::fabs(after.x - 31.1f) < 1e-4f, c.through) << c.body->name() << " at " << after.x;
    if (!c.through) EXPECT_EQ(after, before) << c.body->name();
  }
  // A bullet restarts its flight the way bullets keep their direction: y negated.
  EXPECT_EQ(flight->restarts, 1);
  EXPECT_EQ(flight->restartedWith, (rh::Vec2{1, -0.0f}));
  // One without a flight of its own is simply sent on at its speed.
  EXPECT_NEAR(plainBullet->GetComponent<rh::Rigidbody2D>()->velocity().x, 4, 1e-5f);
}

TEST_F(TeleportTest, ABodyGrowsOutHalfItsWidthBeyondTheExitTrackingTheShift) {
  struct Case {
    float rotation;
    float speed;  // going in
    float endX;   // the body's x once grown, from the exit point's, less its own travel
  } cases[] = {
      {0, 0, 0.5f},     // half of the ball's 1.0 along +x
      {180, 0, -0.5f},  // and along -x
      {90, 0, 0},       // straight up: no shift along x
      {0, 3, 0.5f},     // moving on meanwhile: the shift comes on top of its travel
  };
  float y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    Pair(c.rotation, y += 10);
    BallTo({10, y}, {c.speed, 0});
    const double t0 = rh::Time::time();
    a->OnTriggerEnter2D(BallCollider());
    const rh::Vec3 exit = b->m_showPoint->position();
    EXPECT_EQ(ball->transform()->position(), exit) << "put at the exit";
    EXPECT_EQ(ball->transform()->localScale(), (rh::Vec3{0, 0, 0})) << "from nothing";
    EXPECT_TRUE(b->IsGrowing(ball));
    const rh::Vec2 dir = b->ExitDirection();
    if (c.speed == 0) {
      // While it grows it stands half its width, as it is now, beyond the exit.
      for (int i = 0; i < 5; ++i) {
        Frames(1);
        const float width = BallCollider()->bounds().size().x;
        EXPECT_NEAR(ball->transform()->position().x - exit.x, 0.5f * width * dir.x, 1e-4f) << "frame " << i;
        EXPECT_NEAR(ball->transform()->position().y, exit.y, 1e-4f);
      }
    }
    Seconds(0.2);
    EXPECT_FALSE(b->IsGrowing(ball));
    EXPECT_EQ(ball->transform()->localScale(), (rh::Vec3{1, 1, 1}));
    const float travelled = c.speed * dir.x * static_cast<float>(rh::Time::time() - t0);
    EXPECT_NEAR(ball->transform()->position().x - exit.x, c.endX + travelled, 0.07f);
  }
}

TEST_F(TeleportTest, TheEntryLetsGoOfTheBodyAndTheExitHoldsItWhileItIsInFront) {
  Pair();
  a->OnTriggerEnter2D(BallCollider());
  EXPECT_TRUE(a->Ignores(ball)) << "the entry holds it first";
  EXPECT_FALSE(b->Ignores(ball));
  Seconds(0.2);
  EXPECT_FALSE(a->Ignores(ball)) << "grown far from the entry's safe zone";
  EXPECT_TRUE(b->Ignores(ball)) << "grown inside the exit's safe zone";
  EXPECT_TRUE(b->m_growingObj.empty());

  // Rolling back into the exit's mouth does not send it back...
  BallTo({30, 3}, {-2, 0});
  Steps(2);
  EXPECT_NEAR(ball->transform()->position().x, 30, 0.2f);
  EXPECT_FALSE(a->Ignores(ball));
  // ...until it has been clear of the exit's surroundings once.
  BallTo({40, 3});
  Steps(2);
  EXPECT_FALSE(b->Ignores(ball)) << "forgotten on leaving the child sensor";
  BallTo({28, 3}, {6, 0});
  Until([&] { return b->Ignores(ball); }, 1);
  EXPECT_TRUE(a->IsGrowing(ball)) << "out of the first one now";
  EXPECT_LT(ball->transform()->position().x, 12);
}

TEST_F(TeleportTest, ABodyThatComesOutAwayFromTheExitIsNotHeldThere) {
  Pair();
  // Out of b's mouth, but somewhere the exit's safe zone does not reach by the time it has grown.
  a->OnTriggerEnter2D(BallCollider());
  BallTo({30, 20});
  Seconds(0.2);
  EXPECT_FALSE(b->Ignores(ball));
  EXPECT_FALSE(a->Ignores(ball));
}

TEST_F(TeleportTest, ATeleportWhoseKeyLeadsNowhereKeepsTheBodyAndSendsItNowhere) {
  ObjectTeleport* lone = Teleport({10, 3}, "mine", "nobody");
  Frames(1);
  BallTo({8.5f, 3}, {5, 0});
  Seconds(0.3);
  EXPECT_TRUE(lone->Ignores(ball));
  EXPECT_GT(ball->transform()->position().x, 9) << "it just went on";
  EXPECT_LT(ball->transform()->position().x, 11);
}

TEST_F(TeleportTest, OnlyAnotherTeleportOnTheKeyWithTheBodyOnNeitherListActs) {
  ObjectTeleport* entry = Teleport({10, 3}, "self", "self");  // sends on its own key
  ObjectTeleport* wrong = Teleport({20, 3}, "elsewhere", "x");
  ObjectTeleport* busy = Teleport({30, 3}, "self", "x");
  ObjectTeleport* earlier = Teleport({50, 3}, "self", "x");
  ObjectTeleport* later = Teleport({40, 3}, "self", "x");
  Frames(1);
  busy->m_ignoreObj.emplace_back(ball);
  entry->OnTriggerEnter2D(BallCollider());
  EXPECT_FALSE(entry->IsGrowing(ball)) << "not to itself";
  EXPECT_FALSE(wrong->IsGrowing(ball)) << "not on another key";
  EXPECT_FALSE(busy->IsGrowing(ball)) << "not while it ignores the body";
  // Each acts in turn, in the order they were made; the one made last decides where the body
  // comes out, and it grows back to its own size once, from there.
  EXPECT_FALSE(earlier->IsGrowing(ball)) << "it gave way";
  EXPECT_TRUE(later->IsGrowing(ball));
  EXPECT_EQ(ball->transform()->position(), later->m_showPoint->position());
  Seconds(0.2);
  EXPECT_EQ(ball->transform()->localScale(), (rh::Vec3{1, 1, 1}));
  EXPECT_NEAR(ball->transform()->position().x, later->m_showPoint->position().x + 0.5f, 1e-3f) << "shifted once";
  EXPECT_TRUE(later->Ignores(ball));
  EXPECT_FALSE(earlier->Ignores(ball));
  EXPECT_FALSE(later->IsGrowing(ball));
  EXPECT_FALSE(entry->Ignores(ball)) << "let go of by the entry it is far from";
}

TEST_F(TeleportTest, TheListsNeverMistakeANewBodyForOneThatIsGone) {
  Pair();
  rh::GameObject* bullet = Body(GameConstant::TAG_BULLET, {10, 3});
  a->OnTriggerEnter2D(bullet->GetComponent<rh::Collider2D>());
  ASSERT_TRUE(b->IsGrowing(bullet));
  rh::Destroy(bullet);  // while it grows
  Seconds(0.3);
  for (int i = 0; i < 20; ++i) {
    rh::GameObject* next = Body(GameConstant::TAG_BULLET, {60.0f + i, 3});
    EXPECT_FALSE(a->Ignores(next));
    EXPECT_FALSE(b->IsGrowing(next));
  }
  const auto live = [](const std::vector<rh::Ref<rh::GameObject>>& list) {
    return std::count_if(list.begin(), list.end(), [](const rh::Ref<rh::GameObject>& r) { return r.get() != nullptr; });
  };
  EXPECT_EQ(live(a->m_ignoreObj) + live(b->m_growingObj) + live(b->m_ignoreObj), 0);
}

TEST_F(TeleportTest, APairWearsOneColour) {
  for (const char* name : {"objects/teleport-pink", "objects/teleport-swirl-pink", "objects/teleport-glow-pink"})
    rh::Sprites::Add(rh::SpriteData{.name = name, .rect = {0, 0, 64, 64}});
  rh::GameObject* g = Add("teleport", {10, 3}, {{"TeleportLook", {{"m_color", "pink"}}}});
  auto sprite = [g](const char* child) {
    rh::Transform* t = *child ? g->transform()->Find(child) : g->transform();
    return t->gameObject()->GetComponent<rh::SpriteRenderer>()->sprite.name();
  };
  EXPECT_EQ(sprite(""), "objects/teleport-pink");
  EXPECT_EQ(sprite("swirl"), "objects/teleport-swirl-pink");
  EXPECT_EQ(sprite("glow"), "objects/teleport-glow-pink");
  const rh::Json bad = {{"template", "teleport"}, {"fields", {{"TeleportLook", {{"m_color", "plaid"}}}}}};
  EXPECT_NE(rh::BuildTree(bad, "level").errors, std::vector<std::string>{}) << "an unknown colour is refused";
}

}  // namespace
