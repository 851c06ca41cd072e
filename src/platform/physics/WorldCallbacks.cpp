/*
 * Answers Box2D's questions about pairs and contacts while a step runs. ShouldCollide filters
 * pairs by layer; PreSolve then adjusts friction and may disable a solid contact. One-way
 * decisions are remembered by contact pointer from the first PreSolve until EndContact. Contacts
 * that begin are only queued, for whoever reads began().
 */
#include "platform/physics/WorldCallbacks.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlatformEffector2D.h"
#include "platform/physics/SurfaceEffector2D.h"
#include "platform/scene/GameObject.h"

namespace rh {
namespace {

bool Alive(const Collider2D* c) { return c && c->IsAlive(); }

}  // namespace

bool WorldCallbacks::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const Collider2D* ca = ColliderOf(a);
  const Collider2D* cb = ColliderOf(b);
  if (!ca || !cb) return false;
  return world_.LayersCollide(ca->gameObject()->layer(), cb->gameObject()->layer());
}

void WorldCallbacks::BeginContact(b2Contact* contact) {
  began_.push_back({contact->GetFixtureA(), contact->GetFixtureB()});
}

// The entry must go now: Box2D may reuse the contact's memory, and a new contact at that address
// would inherit the old decision.
void WorldCallbacks::EndContact(b2Contact* contact) { oneWay_.erase(contact); }

bool WorldCallbacks::OneWayAllows(const Collider2D& platform, const b2Body& other, const b2Body& platformBody,
                                  b2Contact* contact, bool platformIsA) const {
  const PlatformEffector2D* effector = platform.gameObject()->GetComponent<PlatformEffector2D>();
  if (!effector || !effector->isActiveAndEnabled()) return true;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  // Box2D's normal runs from fixture A to B; it is turned here to point out of the platform toward
  // the other body.
  const Vec2 normal = platformIsA ? Vec2{wm.normal.x, wm.normal.y} : Vec2{-wm.normal.x, -wm.normal.y};
  const b2Vec2 vo = other.GetLinearVelocity(), vp = platformBody.GetLinearVelocity();
  // Velocity relative to the platform, so a moving platform judges a body by its approach: a body
  // rising at 2 on a platform rising at 3 counts as falling at 1.
  return effector->AllowsContact(normal, {vo.x - vp.x, vo.y - vp.y});
}

void WorldCallbacks::PreSolve(b2Contact* contact, const b2Manifold*) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  const Collider2D* ca = ColliderOf(fa);
  const Collider2D* cb = ColliderOf(fb);
  // Destroyed colliders keep their shapes until the end of the frame; they push nothing.
  if (!Alive(ca) || !Alive(cb)) {
    contact->SetEnabled(false);
    return;
  }
  if (!ca->usedByEffector() && !cb->usedByEffector()) return;
  // A conveyor surface drives by itself; friction would fight the drive.
  auto frictionless = [](const Collider2D* c) {
    if (!c->usedByEffector()) return false;
    const SurfaceEffector2D* s = c->gameObject()->GetComponent<SurfaceEffector2D>();
    return s && s->isActiveAndEnabled() && !s->useFriction;
  };
  // Friction set on a contact persists between steps, so it is reset when no active conveyor
  // claims it.
  if (frictionless(ca) || frictionless(cb)) contact->SetFriction(0);
  else contact->ResetFriction();
  // One-way platforms decide when a touch begins and keep that decision while it lasts, so
  // a body passing up through one is not pushed out of it half-way.
  auto it = oneWay_.find(contact);
  if (it == oneWay_.end()) {
    bool allow = true;
    // Either side may be a platform, and one refusal is enough.
    if (ca->usedByEffector()) allow = OneWayAllows(*ca, *fb->GetBody(), *fa->GetBody(), contact, true);
    if (allow && cb->usedByEffector()) allow = OneWayAllows(*cb, *fa->GetBody(), *fb->GetBody(), contact, false);
    it = oneWay_.emplace(contact, allow).first;
  }
  // Box2D enables the contact again at each update, so a refusal has to be repeated every step.
  if (!it->second) contact->SetEnabled(false);
}

void WorldCallbacks::SayGoodbye(b2Joint* joint) {
  if (auto* h = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) h->ForgetJoint();
}

void WorldCallbacks::SayGoodbye(b2Fixture* fixture) {
  if (Collider2D* c = ColliderOf(fixture)) c->ForgetFixture(fixture);
}

void WorldCallbacks::Clear() {
  began_.clear();
  oneWay_.clear();
}

}  // namespace rh
