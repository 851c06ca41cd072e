/*
 * Keeps a collider's Box2D fixtures in step with its transform, its settings and the rigidbody
 * above it. Enabling only registers the collider and asks for an attach; Sync later does the work,
 * choosing between a full Attach, a Rebuild of the fixtures, or neither. Attach settles on either
 * a rigidbody or a static body of the collider's own, and the shape is then built in that body's
 * space. Setters write straight into the live fixtures where Box2D allows it and otherwise mark
 * the shape dirty.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

namespace rh {
namespace {

bool Finite(float v) { return std::isfinite(v); }

// Shapes are rebuilt only when their placement on the body really changed, not for the
// rounding noise of a pose written back by the physics.
bool Near(const Mat2D& a, const Mat2D& b) {
  // The slack grows with the size of the values: 0.0001 near zero, about 0.0101 at 1000.
  auto close = [](float x, float y) { return std::fabs(x - y) <= 1e-4f + 1e-5f * std::max(std::fabs(x), std::fabs(y)); };
  return close(a.a, b.a) && close(a.b, b.b) && close(a.c, b.c) && close(a.d, b.d) && close(a.tx, b.tx) &&
         close(a.ty, b.ty);
}

// One buffer shared by Rebuild and bounds(); each clears it before use, and neither may hold the
// reference across a call to the other.
ShapeGeometry& Scratch() {
  static ShapeGeometry g;
  return g;
}

}  // namespace

Collider2D::Collider2D() {
  Physics2D::EnsureInstalled();
  link_.serial = PhysicsWorld::Get().NextSerial();
}

Collider2D::~Collider2D() {
  PhysicsWorld* w = PhysicsWorld::Existing();
  if (!w) return;
  // Normally OnDisable has done this; here nothing is told any more.
  w->tracker().ForgetPairsOf(this);
  if (!link_.registered) return;
  DetachFromBody(*w);
  w->RemoveCollider(this);
  link_.registered = false;
}

void Collider2D::OnEnable() {
  PhysicsWorld& w = PhysicsWorld::Get();
  // Set even when already registered, so the next Sync looks for the body afresh.
  link_.needsAttach = true;
  if (!link_.registered) {
    w.AddCollider(this);
    link_.registered = true;
  }
}

void Collider2D::OnDisable() {
  PhysicsWorld* w = PhysicsWorld::Existing();
  if (!w || !link_.registered) return;
  DetachFromBody(*w);
  w->RemoveCollider(this);
  link_.registered = false;
  link_.needsAttach = false;
  // Comes last because exit handlers run inside this call; by then the collider is fully detached
  // and unregistered.
  w->tracker().EndPairsOf(this);
}

b2Body* Collider2D::b2body() const {
  if (link_.body) return link_.body->b2body();
  return link_.ownBody;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Between a body change and the next sync, answer with the body it is about to join.
  if (link_.needsAttach && link_.registered) return FindBody();
  return link_.body;
}

void Collider2D::ForgetFixture(b2Fixture* f) { std::erase(link_.fixtures, f); }

void Collider2D::DestroyFixtures() {
  b2Body* body = b2body();
  if (body)
    for (b2Fixture* f : link_.fixtures) body->DestroyFixture(f);
  link_.fixtures.clear();
  if (link_.body) link_.body->massDirty_ = true;
}

// On a shared rigidbody only this collider's fixtures go, as others may have theirs there; an own
// body goes whole. Does no harm when nothing is attached, so Attach can start with it.
void Collider2D::DetachFromBody(PhysicsWorld& world) {
  if (link_.body) {
    // Must run before link_.body is cleared, since it finds the b2Body through that link.
    DestroyFixtures();
    link_.body->DetachCollider(this);
    link_.body = nullptr;
  } else if (link_.ownBody) {
    world.world().DestroyBody(link_.ownBody);  // takes the fixtures with it
    link_.ownBody = nullptr;
  }
  link_.fixtures.clear();
  link_.movedStatic = false;
}

// A rigidbody that is disabled or has no b2Body is passed over, so a usable one higher up can
// still be chosen; null means the collider needs its own static body.
Rigidbody2D* Collider2D::FindBody() const {
  for (const GameObject* g = gameObject(); g; g = g->parentObject()) {
    Rigidbody2D* rb = g->GetComponent<Rigidbody2D>();
    if (rb && rb->isActiveAndEnabled() && rb->b2body()) return rb;
  }
  return nullptr;
}

// Takes the body's position and rotation out of the world matrix and leaves the scale in, as a
// Box2D body has none. A collider at (5, 2) with scale 2 on an unrotated body at (3, 2) gets
// translation (2, 0) and scale 2.
Mat2D Collider2D::ComputeToBody() const {
  const Mat2D& world = transform()->worldMatrix();
  const b2Body* body = b2body();
  if (!body) return world;
  const b2Vec2 p = body->GetPosition();
  const Mat2D bodyPose = Mat2D::TRS({p.x, p.y}, body->GetAngle() * kRad2Deg, {1, 1});
  return bodyPose.Inverse() * world;
}

void Collider2D::Attach(PhysicsWorld& world) {
  DetachFromBody(world);
  link_.needsAttach = false;
  if (Rigidbody2D* rb = FindBody()) {
    link_.body = rb;
    rb->AttachCollider(this);
  } else {
    const Vec3 p = transform()->position();
    const float angle = transform()->rotation() * kDeg2Rad;
    b2BodyDef def;
    def.type = b2_staticBody;
    // Box2D cannot work with a NaN or infinite pose; such a body stays at the definition's
    // default, the origin with angle 0.
    if (Finite(p.x) && Finite(p.y) && Finite(angle)) {
      def.position.Set(p.x, p.y);
      def.angle = angle;
    }
    link_.ownBody = world.world().CreateBody(&def);
  }
  Rebuild(world);
}

void Collider2D::Rebuild(PhysicsWorld& world) {
  DestroyFixtures();
  // Recorded before the body check, so a collider left without a body is not rebuilt on each Sync
  // until something changes.
  link_.shapeDirty = false;
  link_.stamp = transform()->changeStamp();
  link_.layer = gameObject()->layer();
  b2Body* body = b2body();
  if (!body) return;
  link_.toBody = ComputeToBody();
  ShapeGeometry& g = Scratch();
  g.Clear();
  GetGeometry(link_.toBody, g);
  b2FixtureDef def;
  def.density = std::max(0.0f, density_);
  def.friction = std::max(0.0f, friction_);
  def.restitution = std::max(0.0f, bounciness_);
  def.isSensor = isTrigger_;
  // A raw pointer back to this collider, so the fixtures have to be gone before it is freed.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  BuildFixtures(body, g, def, link_.fixtures);
  if (link_.body) link_.body->massDirty_ = true;
}

void Collider2D::Sync(PhysicsWorld& world) {
  if (!link_.needsAttach) {
    const uint64_t stamp = transform()->changeStamp();
    if (stamp != link_.stamp) {
      link_.stamp = stamp;
      // Re-parented under (or away from) another body?
      const bool ownBodyHere = link_.body && link_.body->gameObject() == gameObject();
      if (!ownBodyHere && FindBody() != link_.body) link_.needsAttach = true;
      if (!link_.needsAttach) {
        if (link_.ownBody) {
          const Vec3 p = transform()->position();
          const float angle = transform()->rotation() * kDeg2Rad;
          const b2Vec2 cur = link_.ownBody->GetPosition();
          if (Finite(p.x) && Finite(p.y) && Finite(angle) &&
              (cur.x != p.x || cur.y != p.y || link_.ownBody->GetAngle() != angle)) {
            // Moving the body along with the transform leaves toBody almost unchanged, so a plain
            // move or turn keeps the fixtures and a change of scale is what fails the Near test
            // below.
            link_.ownBody->SetTransform({p.x, p.y}, angle);
            link_.movedStatic = true;
          }
        }
        if (!Near(ComputeToBody(), link_.toBody)) link_.shapeDirty = true;
      }
    }
  }
  if (link_.needsAttach) {
    Attach(world);
  } else if (link_.shapeDirty) {
    Rebuild(world);
  }
  // Rebuild stores the layer too, so this catches a layer change that came without a rebuild;
  // Refilter makes Box2D judge the existing contacts again.
  const int layer = gameObject()->layer();
  if (layer != link_.layer) {
    link_.layer = layer;
    for (b2Fixture* f : link_.fixtures) f->Refilter();
  }
}

bool Collider2D::IsMobileNonDynamic() const {
  if (link_.body) {
    switch (link_.body->bodyType()) {
      case RigidbodyType2D::Dynamic:
        return false;
      case RigidbodyType2D::Kinematic:
        return true;
      case RigidbodyType2D::Static:
        return link_.body->movedStatic_;
    }
  }
  return link_.ownBody && link_.movedStatic;
}

// ---------------------------------------------------------------- properties

void Collider2D::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  for (b2Fixture* f : link_.fixtures) f->SetSensor(trigger);
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  MarkShapeDirty();
}

void Collider2D::SetDensity(float density) {
  // The raw value is kept, so the getter returns a negative as it was set while the fixtures get
  // 0. Friction and bounciness work the same way.
  density_ = density;
  for (b2Fixture* f : link_.fixtures) f->SetDensity(std::max(0.0f, density));
  // Box2D does not update a body's mass when a fixture's density changes.
  if (link_.body) link_.body->massDirty_ = true;
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* f : link_.fixtures) f->SetFriction(std::max(0.0f, friction));
  // A contact keeps the friction mixed when it was created, so existing ones must be reset. The
  // list belongs to the body, so contacts of its other colliders are reset as well.
  if (b2Body* b = b2body())
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->contact->ResetFriction();
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* f : link_.fixtures) f->SetRestitution(std::max(0.0f, bounciness));
  if (b2Body* b = b2body())
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->contact->ResetRestitution();
}

Bounds2D Collider2D::bounds() const {
  ShapeGeometry& g = Scratch();
  g.Clear();
  const Transform* t = transform();
  GetGeometry(t->worldMatrix(), g);
  return GeometryBounds(g, t->position().xy());
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  // Without this, a collider moved or reshaped since the last step would be tested with its old
  // fixtures.
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Sync();
  for (b2Fixture* f : link_.fixtures)
    if (f->TestPoint({p.x, p.y})) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  PhysicsWorld* w = PhysicsWorld::Existing();
  return w && other && w->tracker().IsTouching(this, other);
}

bool Collider2D::IsTouchingLayers(LayerMask mask) const {
  PhysicsWorld* w = PhysicsWorld::Existing();
  return w && w->tracker().IsTouchingLayers(this, mask);
}

// The concrete types call this first in their Fields(), so the shared fields come before their
// own.
void Collider2D::AppendFields(std::vector<FieldInfo>& fields) {
  fields.push_back(MakeField("isTrigger", &Collider2D::isTrigger_, "bool"));
  fields.push_back(MakeField("offset", &Collider2D::offset_, "vector"));
  fields.push_back(MakeField("density", &Collider2D::density_, "float"));
  fields.push_back(MakeField("friction", &Collider2D::friction_, "float"));
  fields.push_back(MakeField("bounciness", &Collider2D::bounciness_, "float"));
  fields.push_back(MakeField("usedByEffector", &Collider2D::usedByEffector_, "bool"));
}

}  // namespace rh
