// Contact reports: order, routing, contents, and what ends or begins a contact.
#include "PhysicsFixture.h"

#include "platform/scene/FieldIO.h"

namespace rhtest {
namespace {

// The kinds of reports `receiver` got about `other`, with repeats collapsed ("Enter", "Stay", ...).
std::vector<std::string> Sequence(const std::string& receiver, const std::string& other) {
  // Log entries read "receiver kind other". For "ball TriggerEnter zone" the head is "ball " and
  // the tail is " zone", which leaves "TriggerEnter" as the kind.
  std::vector<std::string> seq;
  const std::string head = receiver + " ";
  const std::string tail = " " + other;
  for (const std::string& e : Log()) {
    // The size test must come before the compare: for an entry shorter than the tail, the unsigned
    // subtraction would wrap to a huge position and compare would throw std::out_of_range.
    if (e.rfind(head, 0) != 0 || e.size() < tail.size() || e.compare(e.size() - tail.size(), tail.size(), tail) != 0)
      continue;
    std::string kind = e.substr(head.size(), e.size() - head.size() - tail.size());
    // Only neighbouring repeats collapse, so a contact that begins again after its exit shows up
    // as a second Enter rather than vanishing.
    if (seq.empty() || seq.back() != kind) seq.push_back(kind);
  }
  return seq;
}

using Seq = std::vector<std::string>;

TEST_F(PhysicsTest, TriggerReportsEnterStayExitInOrderToBothSides) {
  GameObject* zone = Make("zone", {0, 0});
  Box(zone, {2, 2}, true);
  zone->AddComponent<Recorder>();
  Ball({0, 3});
  Steps(150);  // falls through the zone and beyond
  const Seq expected{"TriggerEnter", "TriggerStay", "TriggerExit"};
  EXPECT_EQ(Sequence("ball", "zone"), expected);
  EXPECT_EQ(Sequence("zone", "ball"), expected);
  EXPECT_EQ(Count("zone TriggerEnter ball"), 1);
  EXPECT_EQ(Count("zone TriggerExit ball"), 1);
  // A loose lower bound, since the exact number of stays depends on how fast the ball crosses; the
  // next check still demands that both sides hear equally many.
  EXPECT_GT(Count("zone TriggerStay ball"), 3);
  EXPECT_EQ(Count("zone TriggerStay ball"), Count("ball TriggerStay zone"));
}

TEST_F(PhysicsTest, RestingBodiesReportStayEveryStepUntilTheyPartAndThenExit) {
  Ground();
  GameObject* ball = Ball({0, 0.8f});
  Steps(40);
  ASSERT_EQ(Count("ball CollisionEnter ground"), 1);
  ASSERT_EQ(Count("ground CollisionEnter ball"), 1);
  // Taken after the ball has landed, so the difference below counts just the 200 steps at rest:
  // exactly one stay per step and side.
  const int before = Count("ball CollisionStay ground");
  Steps(200);  // at rest all along: no sleeping, so stay keeps coming
  EXPECT_EQ(Count("ball CollisionStay ground") - before, 200);
  EXPECT_EQ(Count("ground CollisionStay ball") - before, 200);

  // The ground's top is at y = 0, so a point half a unit below it finds the ground's collider and
  // not the ball's.
  Collider2D* groundBox = Physics2D::OverlapPoint({0, -0.5f});
  EXPECT_TRUE(ball->GetComponent<Rigidbody2D>()->IsTouching(groundBox));
  EXPECT_TRUE(ball->GetComponent<CircleCollider2D>()->IsTouchingLayers(Layers::Mask({"Default"})));

  ball->transform()->SetPosition({0, 5, 0});  // lifted away by a script
  // The exit is reported by the step after the move, and the touching queries are expected to
  // agree with it from then on.
  Steps(1);
  EXPECT_FALSE(ball->GetComponent<Rigidbody2D>()->IsTouching(groundBox));
  EXPECT_FALSE(ball->GetComponent<CircleCollider2D>()->IsTouchingLayers());
  EXPECT_EQ(Sequence("ball", "ground"), (Seq{"CollisionEnter", "CollisionStay", "CollisionExit"}));
  EXPECT_EQ(Sequence("ground", "ball"), (Seq{"CollisionEnter", "CollisionStay", "CollisionExit"}));
}

TEST_F(PhysicsTest, CollisionsCarryBothSidesPointsNormalsAndRelativeVelocity) {
  GameObject* ground = Ground();
  GameObject* ball = Ball({2, 3});
  Collision2D onBall, onGround;
  std::vector<ContactPoint2D> ballPoints, groundPoints;
  // The values are copied out at the Enter report, because the recorder holds only its latest
  // collision and the stays that follow would replace it.
  ball->GetComponent<Recorder>()->then = [&](const std::string& kind, Collider2D*) {
    if (kind != "CollisionEnter") return;
    onBall = ball->GetComponent<Recorder>()->lastCollision;
    ballPoints = ball->GetComponent<Recorder>()->lastPoints;
  };
  ground->GetComponent<Recorder>()->then = [&](const std::string& kind, Collider2D*) {
    if (kind != "CollisionEnter") return;
    onGround = ground->GetComponent<Recorder>()->lastCollision;
    groundPoints = ground->GetComponent<Recorder>()->lastPoints;
  };
  Steps(60);
  auto* ballCollider = ball->GetComponent<CircleCollider2D>();
  auto* groundCollider = ground->GetComponent<BoxCollider2D>();
  // The incoming side is `collider` / `rigidbody`; the receiver's own is `other...`.
  EXPECT_EQ(onBall.collider, groundCollider);
  EXPECT_EQ(onBall.otherCollider, ballCollider);
  // The ground has a collider but no Rigidbody2D, so the ball sees a null rigidbody beside a valid
  // collider. Handlers must expect this for plain scenery.
  EXPECT_EQ(onBall.rigidbody, nullptr);
  EXPECT_EQ(onBall.otherRigidbody, ball->GetComponent<Rigidbody2D>());
  EXPECT_EQ(onGround.collider, ballCollider);
  EXPECT_EQ(onGround.rigidbody, ball->GetComponent<Rigidbody2D>());
  ASSERT_EQ(ballPoints.size(), 1u);
  ASSERT_EQ(groundPoints.size(), 1u);
  EXPECT_NEAR(ballPoints[0].point.x, 2.0f, 1e-3f);
  EXPECT_NEAR(ballPoints[0].point.y, 0.0f, 0.05f);
  // Normals point from the other side toward the receiver.
  EXPECT_NEAR(ballPoints[0].normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(groundPoints[0].normal.y, -1.0f, 1e-4f);
  // The falling ball meets the ground at about sqrt(2 g h) = 6.6 units per second.
  EXPECT_NEAR(onBall.relativeVelocity.y, 6.6f, 0.5f);
  // Relative velocity is the incoming side's minus the receiver's: 0 - (-6.6) = 6.6 for the ball,
  // -6.6 - 0 = -6.6 for the ground.
  EXPECT_NEAR(onGround.relativeVelocity.y, -6.6f, 0.5f);

  Collision2D exit;
  // Replaces the Enter hook set above, so onBall and ballPoints keep their first values.
  ball->GetComponent<Recorder>()->then = [&](const std::string& kind, Collider2D*) {
    if (kind == "CollisionExit") exit = ball->GetComponent<Recorder>()->lastCollision;
  };
  ball->transform()->SetPosition({2, 6, 0});
  Steps(1);
  EXPECT_EQ(exit.collider, groundCollider);
  // An exit still names the colliders but carries no contact points, since the shapes no longer
  // touch.
  EXPECT_EQ(exit.contactCount(), 0);
}

// Each way a contact can end, with whether the ball's own side hears of it.
struct Ending {
  const char* name;
  std::function<void(GameObject* ball)> end;
  std::function<void(GameObject* ball)> restart;  // null: the ball is gone for good
  // False where the ball's whole object is hidden or destroyed and so cannot receive its own exit;
  // true where only its collider or body is switched off.
  bool ballHearsExit;
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class ContactEndingTest : public PhysicsTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ContactEndingTest, EndsTheContactOnBothSidesAtOnceAndRestartingBeginsItAgain) {
  const Ending& e = GetParam();
  GameObject* zone = Make("zone", {0, 0});
  Box(zone, {3, 3}, true);
  zone->AddComponent<Recorder>();
  GameObject* ball = Ball({0, 0});
  // Without gravity the ball stays inside the zone, so nothing but the tested action can end the
  // contact.
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  Steps(3);
  ASSERT_EQ(Count("zone TriggerEnter ball"), 1);

  e.end(ball);
  // The case is recognised by its name, so this string and the one in the parameter list below
  // must change together. The other cases get no step here: their exit must already be logged when
  // the call returns.
  const bool deferred = std::string(e.name) == "destroying the body object";
  if (deferred) Steps(1);  // destruction takes effect at the end of the frame
  EXPECT_EQ(Count("zone TriggerExit ball"), 1);
  EXPECT_EQ(Count("ball TriggerExit zone"), e.ballHearsExit ? 1 : 0);
  // Baseline for the five steps below, in which neither another stay nor a second exit may arrive.
  const int stays = Count("zone TriggerStay ball");
  Steps(5);
  EXPECT_EQ(Count("zone TriggerStay ball"), stays) << "no stay after the end";
  EXPECT_EQ(Count("zone TriggerExit ball"), 1) << "exactly one exit";

  // A null restart makes an empty std::function, which tests false. Going on would call it and
  // throw, and the ball it would be given has been destroyed.
  if (!e.restart) return;
  e.restart(ball);
  Steps(1);
  EXPECT_EQ(Count("zone TriggerEnter ball"), 2) << "overlapping again when re-enabled";
  // The ball hears the second Enter even in the case where it was hidden and missed the exit.
  EXPECT_EQ(Count("ball TriggerEnter zone"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ContactEndingTest,
    ::testing::Values(
        Ending{"disabling the collider", [](GameObject* b) { b->GetComponent<CircleCollider2D>()->SetEnabled(false); },
               [](GameObject* b) { b->GetComponent<CircleCollider2D>()->SetEnabled(true); }, true},
        Ending{"hiding the object", [](GameObject* b) { b->SetActive(false); }, [](GameObject* b) { b->SetActive(true); },
               false},
        Ending{"taking the body out of the simulation",
               [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetSimulated(false); },
               [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetSimulated(true); }, true},
        Ending{"destroying the body object", [](GameObject* b) { Destroy(b); }, nullptr, false}),
    [](const ::testing::TestParamInfo<Ending>& i) {
      // GoogleTest allows no spaces in test names, so "hiding the object" becomes
      // "hiding_the_object".
      std::string n = i.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST_F(PhysicsTest, DestroyingObjectsFromInsideADispatchSkipsTheirLaterReports) {
  GameObject* ball = Ball({0, 0});
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  std::vector<GameObject*> zones;
  for (const char* name : {"zoneA", "zoneB", "zoneC"}) {
    // All three zones overlap the ball from the start, so their Enter reports fall due in the same
    // step, and creation order puts zoneA first.
    GameObject* z = Make(name, {0, 0});
    Box(z, {3, 3}, true);
    z->AddComponent<Recorder>();
    zones.push_back(z);
  }
  // The first zone to hear of the ball destroys the ball and the second zone.
  zones[0]->GetComponent<Recorder>()->then = [&](const std::string& kind, Collider2D*) {
    if (kind != "TriggerEnter") return;
    // Destroy only takes effect at the end of the frame, so the ball and the second zone still
    // exist while the remaining reports are worked through. Those reports must be dropped because
    // their objects are marked, not because they are gone.
    Destroy(ball);
    Destroy(zones[1]);
  };
  // One step covers both the dispatch and the end of the frame, which is why zoneA's exit is
  // already expected below.
  Steps(1);
  EXPECT_EQ(Count("zoneA TriggerEnter ball"), 1);
  EXPECT_EQ(Count("zoneB TriggerEnter ball"), 0);
  EXPECT_EQ(Count("zoneC TriggerEnter ball"), 0);
  EXPECT_EQ(Count("ball TriggerEnter zoneB"), 0);
  EXPECT_EQ(Count("ball TriggerEnter zoneC"), 0);
  // Only the one contact that was reported ends, when the ball really goes.
  EXPECT_EQ(Count("zoneA TriggerExit ball"), 1);
  // zoneC outlives the ball but was never told of the contact, so it must not be told of its end
  // either: exits pair with reported enters.
  EXPECT_EQ(Count("zoneC TriggerExit ball"), 0);
  Steps(3);
  for (const std::string& e : Log()) EXPECT_EQ(e.find("zoneB"), std::string::npos) << e;
}

TEST_F(PhysicsTest, HandlersMayChangeBodyTypesEnableCollidersAndReparent) {
  GameObject* spike = Make("spike", {0, 3});
  Rigidbody2D* spikeBody = Body(spike, RigidbodyType2D::Static);
  Box(spike, {1, 1});
  GameObject* late = Make("late", {0, 0});
  BoxCollider2D* lateBox = Box(late, {3, 3}, true);
  // Disabled from the start, so the overlap with the ball stays unreported until the handler
  // enables it.
  lateBox->SetEnabled(false);
  late->AddComponent<Recorder>();
  GameObject* zone = Make("zone", {0, 0});
  Box(zone, {3, 3}, true);
  auto* rec = zone->AddComponent<Recorder>();
  GameObject* ball = Ball({0, 0});
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  // Every change here happens while reports are being handed out, including the creation of a new
  // body, so the dispatch must not depend on the set of bodies and colliders staying as it was.
  rec->then = [&](const std::string& kind, Collider2D*) {
    if (kind != "TriggerEnter") return;
    spikeBody->SetBodyType(RigidbodyType2D::Dynamic);
    lateBox->SetEnabled(true);
    ball->transform()->SetParent(spike->transform());
    Rigidbody2D* extra = Body(Make("extra", {5, 5}), RigidbodyType2D::Dynamic);
    Circle(extra->gameObject(), 0.5f);
  };
  Steps(1);
  ASSERT_EQ(Count("zone TriggerEnter ball"), 1);
  // The collider was enabled during the first step's dispatch, so its Enter is looked for after
  // one more step.
  Steps(1);
  EXPECT_EQ(Count("late TriggerEnter ball"), 1) << "enabled while overlapping";
  Steps(20);
  // About 21 steps of falling drop the spike by 9.81 · 0.0004 · 231 = 0.91, from y = 3 to roughly
  // 2.1.
  EXPECT_LT(spike->transform()->position().y, 2.5f) << "falls since it turned dynamic";
  EXPECT_EQ(ball->transform()->parent(), spike->transform());
  // The five are spike, ball and extra with their own bodies, plus one static body each for the
  // colliders of late and zone, which have no Rigidbody2D.
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 5);
}

TEST_F(PhysicsTest, HidingAColliderFromAHandlerSkipsItsPendingReports) {
  GameObject* ball = Ball({0, 0});
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  GameObject* first = Make("first", {0, 0});
  Box(first, {3, 3}, true);
  first->AddComponent<Recorder>();
  GameObject* second = Make("second", {0, 0});
  Box(second, {3, 3}, true);
  second->AddComponent<Recorder>();
  first->GetComponent<Recorder>()->then = [&](const std::string& kind, Collider2D*) {
    // At this moment the second zone's Enter is due in the same step but not yet delivered;
    // disabling the collider must cancel it.
    if (kind == "TriggerEnter") second->GetComponent<BoxCollider2D>()->SetEnabled(false);
  };
  Steps(2);
  EXPECT_EQ(Count("second TriggerEnter ball"), 0);
  EXPECT_EQ(Count("second TriggerExit ball"), 0) << "no exit for a contact never reported";
  EXPECT_EQ(Count("second TriggerStay ball"), 0);
  // Shows that the ball's contact with the first zone carries on, so the silence of the second is
  // not caused by a stopped dispatch.
  EXPECT_GE(Count("first TriggerStay ball"), 1);
}

TEST_F(PhysicsTest, AContactEndedByTheFirstSidesHandlerIsNotReportedToTheSecond) {
  // The ball is created first, so it hears of the contact first.
  GameObject* ball = Ball({0, 0});
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  GameObject* zone = Make("zone", {0, 0});
  Box(zone, {3, 3}, true);
  zone->AddComponent<Recorder>();
  ball->GetComponent<Recorder>()->then = [&](const std::string& kind, Collider2D*) {
    if (kind == "TriggerEnter") zone->GetComponent<BoxCollider2D>()->SetEnabled(false);
  };
  Steps(2);
  // Compares the whole log. Disabling the zone's collider ends the contact inside the ball's Enter
  // handler, so the ball gets the matching exit, while the zone, which had heard nothing yet, gets
  // neither report.
  EXPECT_EQ(Log(), (std::vector<std::string>{"ball TriggerEnter zone", "ball TriggerExit zone"}));
}

TEST_F(PhysicsTest, ChildCollidersJoinTheBodyAndReportToTheChildAndTheBodyObject) {
  GameObject* ball = Ball({0, 2});
  GameObject* magnet = Make("magnet", {0, 2}, ball->transform());
  // The radius of 2 reaches the coin 1.5 units away, while the ball's own circle does not. The
  // ball's report about the coin can therefore only come through this child collider.
  auto* sensor = Circle(magnet, 2.0f, true);
  magnet->AddComponent<Recorder>();
  GameObject* coin = Make("coin", {1.5f, 2});
  Box(coin, {0.2f, 0.2f}, true);
  coin->AddComponent<Recorder>();
  Steps(1);
  EXPECT_EQ(sensor->attachedRigidbody(), ball->GetComponent<Rigidbody2D>());
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 2) << "the ball's body and the coin's own static body";
  EXPECT_EQ(Count("magnet TriggerEnter coin"), 1);
  EXPECT_EQ(Count("ball TriggerEnter coin"), 1);
  EXPECT_EQ(Count("coin TriggerEnter magnet"), 1);
  EXPECT_EQ(Count("ball TriggerEnter magnet"), 0) << "parts of one body never touch";
  // The child moves with the body.
  Steps(10);
  EXPECT_NEAR(sensor->bounds().center.y, ball->transform()->position().y, 1e-4f);
  // Eleven steps in all drop the ball by 9.81 · 0.0004 · 66 = 0.26 to about 1.74. This makes sure
  // the bounds check above compared a collider that had really moved.
  EXPECT_LT(ball->transform()->position().y, 1.9f);
}

TEST_F(PhysicsTest, TheCollisionMatrixKeepsIgnoredLayersApartAndFollowsLayerChanges) {
  Layers::Define(8, "Ball");
  Layers::Define(9, "Ground");
  GameObject* ground = Ground();
  ground->SetLayer(9);
  GameObject* ball = Ball({0, 0.5f});
  ball->SetLayer(8);
  Steps(10);
  ASSERT_EQ(Count("ball CollisionEnter ground"), 1);

  Physics2D::IgnoreLayerCollision("Ball", "Ground");
  // Asked with the layers in the opposite order from the call above, because the rule holds for
  // the pair and not for one direction.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  // The rule also applies to a contact that already exists: it ends in the next step although the
  // shapes still overlap.
  Steps(1);
  EXPECT_EQ(Count("ball CollisionExit ground"), 1);
  Steps(60);
  EXPECT_LT(ball->transform()->position().y, -2.0f) << "fell through";

  // Back on a layer that collides: it rests on the ground again.
  ball->transform()->SetPosition({0, 0.6f, 0});
  // Moving the transform keeps the velocity, so the speed gained while falling through has to be
  // cleared or the ball would hit the ground hard instead of settling.
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  ball->SetLayer(0);
  Steps(30);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
  // The first contact ended with an exit, so landing again counts as a new Enter and brings the
  // total to two.
  EXPECT_EQ(Count("ball CollisionEnter ground"), 2);
}

TEST_F(PhysicsTest, TurningASolidIntoATriggerEndsTheCollisionAndBeginsATrigger) {
  GameObject* ground = Ground();
  Ball({0, 0.5f});
  Steps(5);
  ASSERT_EQ(Count("ball CollisionEnter ground"), 1);
  ground->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  // The shapes do not move apart, yet the contact changes kind. Both reports are expected from
  // this single step: the collision's exit and the trigger's enter.
  Steps(1);
  EXPECT_EQ(Count("ball CollisionExit ground"), 1);
  EXPECT_EQ(Count("ball TriggerEnter ground"), 1);
}

}  // namespace
}  // namespace rhtest
