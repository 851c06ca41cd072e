/*
 * Owns the Box2D world and drives it from the engine's fixed step. Components register themselves
 * in plain pointer lists; Sync carries their state into Box2D, and FixedStep then applies
 * effectors, steps the world, writes poses back and hands the touches to the tracker. Sync is also
 * run by queries between steps, so it has to cope with being called at any rate. The layer matrix
 * and gravity are kept outside the b2World and survive EngineReset.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Effector2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/StaticOverlaps.h"
#include "platform/physics/WorldCallbacks.h"
#include "platform/scene/GameObject.h"

namespace rh {
namespace {

// Lets Existing() answer without creating a world. It is null before the first Get() and again
// once the holder is destroyed.
PhysicsWorld* g_existing = nullptr;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

struct Holder {
  std::unique_ptr<PhysicsWorld> world;
  ~Holder() {
    if (!world) return;
    // The engine must drop its pointer while the world is still alive. Clearing g_existing before
    // the reset makes anything destroyed along with the world see that there is none.
    Engine::Get().RemoveSystem(world.get());
    g_existing = nullptr;
    world.reset();
  }
};

// A root object has depth 0, its child 1, and so on.
int DepthOf(const GameObject* g) {
  int d = 0;
  for (const GameObject* p = g->parentObject(); p; p = p->parentObject()) ++d;
  return d;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  Engine& engine = Engine::Get();  // constructed first, so it outlives the world
  static Holder holder;
  if (!holder.world) {
    holder.world = std::make_unique<PhysicsWorld>();
    g_existing = holder.world.get();
    engine.AddSystem(holder.world.get());
  }
  return *holder.world;
}

PhysicsWorld* PhysicsWorld::Existing() { return g_existing; }

PhysicsWorld::PhysicsWorld() : callbacks_(std::make_unique<WorldCallbacks>(*this)) {
  // All bits set means every layer collides with every other. callbacks_ already exists here, as
  // CreateWorld hands its pointer to Box2D.
  std::fill(std::begin(collide_), std::end(collide_), 0xffffffffu);
  CreateWorld();
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::CreateWorld() {
  world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
  world_->SetAllowSleeping(false);
  world_->SetContinuousPhysics(true);
  world_->SetContactListener(callbacks_.get());
  world_->SetContactFilter(callbacks_.get());
  world_->SetDestructionListener(callbacks_.get());
  b2BodyDef def;
  def.type = b2_staticBody;
  // A static body without fixtures, to which hinges with no connected body are attached.
  ground_ = world_->CreateBody(&def);
}

void PhysicsWorld::EngineReset() {
  // Every object is gone, so these lists should be empty; cut any leftover link anyway so
  // nothing points into the world about to be freed.
  for (Collider2D* c : colliders_) {
    // Resets the whole link except the serial, which queries use to order colliders by creation.
    c->link_ = Collider2D::Link{.serial = c->link_.serial};
  }
  // The bodies are released, not destroyed, because the b2World frees its own bodies when it is
  // reset below.
  for (Rigidbody2D* b : bodies_) {
    (void)b->body_.release();
    b->colliders_.clear();
  }
  for (HingeJoint2D* j : joints_) {
    j->joint_ = nullptr;
    j->registered_ = false;
  }
  colliders_.clear();
  bodies_.clear();
  joints_.clear();
  tracker_.Clear();
  callbacks_->Clear();
  world_.reset();
  CreateWorld();
}

void PhysicsWorld::SetGravity(Vec2 g) {
  gravity_ = g;
  world_->SetGravity({g.x, g.y});
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  // Layers are bits of a 32-bit mask, so other indices are ignored; shifting by them would be
  // undefined.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  const uint32_t ba = 1u << a, bb = 1u << b;
  if (collide) {
    // Both rows are changed to keep the matrix symmetric. For layers 3 and 5, row 3 changes bit 5
    // and row 5 changes bit 3.
    collide_[a] |= bb;
    collide_[b] |= ba;
  } else {
    collide_[a] &= ~bb;
    collide_[b] &= ~ba;
  }
  RefilterAll();
}

void PhysicsWorld::ResetLayers() {
  std::fill(std::begin(collide_), std::end(collide_), 0xffffffffu);
  RefilterAll();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (collide_[a] >> b) & 1u;
}

// Box2D does not ask the filter again for existing contacts by itself, so a matrix change needs
// this to reach pairs already in contact.
void PhysicsWorld::RefilterAll() {
  for (Collider2D* c : colliders_)
    for (b2Fixture* f : c->link_.fixtures) f->Refilter();
}

void PhysicsWorld::AddCollider(Collider2D* c) {
  // The search makes repeated registration harmless; a second entry would be synced twice.
  // Removing an absent entry does nothing, here and for bodies and joints.
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}
void PhysicsWorld::RemoveCollider(Collider2D* c) { std::erase(colliders_, c); }
void PhysicsWorld::AddBody(Rigidbody2D* b) {
  if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}
void PhysicsWorld::RemoveBody(Rigidbody2D* b) { std::erase(bodies_, b); }
void PhysicsWorld::AddJoint(HingeJoint2D* j) {
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}
void PhysicsWorld::RemoveJoint(HingeJoint2D* j) { std::erase(joints_, j); }

// Leaves out the ground body.
int PhysicsWorld::bodyCount() const { return world_->GetBodyCount() - 1; }

// ---------------------------------------------------------------- the step

void PhysicsWorld::Sync() {
  // The order matters: bodies take their poses first, colliders follow, mass is applied once the
  // colliders are in place, and joints come last because TryCreate needs finished bodies. Indexes
  // stay usable if a call appends to a list, where iterators could not.
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->SyncFromTransform();
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->Sync(*this);
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->massDirty_) bodies_[i]->ApplyMass();
  for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->TryCreate(*this);
}

void PhysicsWorld::FixedStep(float dt) {
  stepTime_ = dt;
  Sync();
  // Works on the touches gathered at the end of the previous step, as this step's contacts do not
  // exist yet.
  ApplyEffectors(dt);
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PreStep(dt);
  // Leaves only touches that begin during the coming Step in the list.
  callbacks_->began().clear();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  WriteBackPoses();
  CollectContacts();
}

void PhysicsWorld::ApplyEffectors(float dt) {
  pushed_.clear();
  for (const TrackedPair& p : tracker_.pairs()) {
    // Either collider of a pair may carry the effector, so both roles are tried.
    for (int side = 0; side < 2; ++side) {
      Collider2D* own = side == 0 ? p.a : p.b;
      Collider2D* other = side == 0 ? p.b : p.a;
      if (!own->usedByEffector() || other->isTrigger() || !own->IsAlive() || !other->IsAlive()) continue;
      Rigidbody2D* body = other->attachedRigidbody();
      if (!body || !body->b2body() || body->bodyType() != RigidbodyType2D::Dynamic || !body->simulated()) continue;
      GameObject* g = own->gameObject();
      for (size_t i = 0; i < g->components().size(); ++i) {
        auto* e = dynamic_cast<Effector2D*>(g->components()[i].get());
        if (!e || !e->isActiveAndEnabled() || !e->Accepts(*other)) continue;
        // A body touching through several colliders gives several pairs; this key lets each
        // effector act on it only once per step.
        const std::pair<const void*, const void*> key{e, body};
        if (std::find(pushed_.begin(), pushed_.end(), key) != pushed_.end()) continue;
        pushed_.push_back(key);
        effectorPoints_.clear();
        // The stored normals fit the case where the effector is on side a, so they are flipped for
        // side b.
        for (const PairPoint& pt : tracker_.PointsOf(p))
          effectorPoints_.push_back({pt.point, side == 0 ? pt.normal : -pt.normal, pt.separation});
        e->Apply({own, other, body, effectorPoints_, dt});
      }
    }
  }
}

void PhysicsWorld::WriteBackPoses() {
  // Parents first: a child body then writes its own pose relative to where its parent went.
  writeOrder_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D* b = bodies_[i];
    if (b->b2body() && b->bodyType() != RigidbodyType2D::Static) writeOrder_.push_back({DepthOf(b->gameObject()), i});
  }
  // Sorts by depth and then by list index, so bodies of equal depth keep their registration order.
  std::sort(writeOrder_.begin(), writeOrder_.end());
  for (const auto& [depth, i] : writeOrder_) bodies_[i]->WriteBack();
}

void PhysicsWorld::CollectContacts() {
  tracker_.BeginCollect();
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    // A contact disabled during the step, as for a one-way platform, does not count as a touch.
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || !ca->IsAlive() || !cb->IsAlive()) continue;
    const bool sensor = fa->IsSensor() || fb->IsSensor();
    PairPoint pts[b2_maxManifoldPoints];
    int n = 0;
    // Sensor contacts have no manifold in Box2D, so they are recorded with no points.
    if (!sensor) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      n = c->GetManifold()->pointCount;
      for (int k = 0; k < n; ++k) pts[k] = {{wm.points[k].x, wm.points[k].y}, {wm.normal.x, wm.normal.y}, wm.separations[k]};
    }
    tracker_.AddTouch(ca, cb, sensor, pts, n);
  }
  // Touches that began and ended inside the step (fast bodies) still count once.
  for (const WorldCallbacks::Began& b : callbacks_->began()) {
    Collider2D* ca = ColliderOf(b.a);
    Collider2D* cb = ColliderOf(b.b);
    if (!ca || !cb || !ca->IsAlive() || !cb->IsAlive()) continue;
    if (ca->usedByEffector() || cb->usedByEffector()) continue;  // one-way platforms may have vetoed it
    tracker_.AddTouch(ca, cb, b.a->IsSensor() || b.b->IsSensor(), nullptr, 0);
  }
  callbacks_->began().clear();
  StaticOverlaps::Collect(*this);
  // Comes last, when the walks over the contact list and the began list are over.
  tracker_.EndCollectAndDispatch();
}

}  // namespace rh
