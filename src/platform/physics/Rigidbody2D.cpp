/*
 * Keeps one Box2D body in step with one scene object while the component is enabled, and stands in
 * for it with stored values while it is not. Enabling builds the body from the fields and the
 * transform; disabling saves its velocities, frees it and lets its colliders look for another
 * body. Around a world step, SyncFromTransform takes in outside moves, PreStep records the
 * starting pose and turns pending moves into velocities, and WriteBack copies the result to the
 * transform. These share stamp_, the transform's change stamp last seen or caused here, which
 * separates outside moves from the body's own writes.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

namespace rh {
namespace {

// Dynamic leaves the switch and shares the final return, so a value outside the enum also becomes
// a dynamic body.
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// Gate for values on their way to Box2D: one NaN or infinity in a pose or velocity would spread
// through the solver to whatever the body touches.
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

[[maybe_unused]] const bool kRegistered =
    ComponentRegistry::Register<Rigidbody2D>(Rigidbody2D::kTypeName, Rigidbody2D::Fields());

}  // namespace

// The world may already be gone when a component dies at exit, and its bodies went with it, so
// there is nothing to destroy then.
void Rigidbody2D::BodyDeleter::operator()(b2Body* b) const {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->world().DestroyBody(b);
}

Rigidbody2D::Rigidbody2D() { Physics2D::EnsureInstalled(); }

Rigidbody2D::~Rigidbody2D() {
  PhysicsWorld* w = PhysicsWorld::Existing();
  if (!w) {
    (void)body_.release();  // the b2World is gone and took the body with it
    return;
  }
  // False skips the ending of contact pairs, which OnDisable does ask for.
  DestroyBody(false);
  w->RemoveBody(this);
}

// The entries point at the members themselves, not at the setters, so a value written through them
// reaches an existing Box2D body only when something pushes it there; CreateBody reads most of
// them afresh.
std::vector<FieldInfo> Rigidbody2D::Fields() {
  return {MakeField("bodyType", &Rigidbody2D::bodyType_, "body type"),
          MakeField("simulated", &Rigidbody2D::simulated_, "bool"),
          MakeField("mass", &Rigidbody2D::mass_, "float"),
          MakeField("useAutoMass", &Rigidbody2D::useAutoMass_, "bool"),
          MakeField("gravityScale", &Rigidbody2D::gravityScale_, "float"),
          MakeField("drag", &Rigidbody2D::drag_, "float"),
          MakeField("angularDrag", &Rigidbody2D::angularDrag_, "float"),
          MakeField("freezeRotation", &Rigidbody2D::freezeRotation_, "bool"),
          MakeField("interpolation", &Rigidbody2D::interpolation_, "interpolation")};
}

// ---------------------------------------------------------------- lifecycle

void Rigidbody2D::OnEnable() {
  PhysicsWorld& w = PhysicsWorld::Get();
  if (!body_) CreateBody(w);
  w.AddBody(this);
  // Colliders below this object may have joined a body further up or none at all; marking them
  // makes them choose again now that this body exists.
  MarkSubtreeForAttach();
}

void Rigidbody2D::OnDisable() {
  PhysicsWorld* w = PhysicsWorld::Existing();
  if (!w) return;
  w->RemoveBody(this);
  DestroyBody(true);
}

void Rigidbody2D::CreateBody(PhysicsWorld& world) {
  b2BodyDef def;
  def.type = ToB2(bodyType_);
  const Vec3 p = transform()->position();
  const float angle = transform()->rotation() * kDeg2Rad;
  // With a pose that is not finite the body starts at Box2D's default, the origin with angle 0.
  if (Finite(p.xy()) && std::isfinite(angle)) {
    def.position.Set(p.x, p.y);
    def.angle = angle;
  }
  // The velocities saved by DestroyBody, or set while there was no body, carry over, so disabling
  // and enabling again keeps the motion.
  def.linearVelocity.Set(storedVelocity_.x, storedVelocity_.y);
  def.angularVelocity = storedAngularVelocity_ * kDeg2Rad;
  def.linearDamping = std::max(0.0f, drag_);
  def.angularDamping = std::max(0.0f, angularDrag_);
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation_;
  def.enabled = simulated_;
  def.allowSleep = false;
  def.awake = true;
  // Leads from the Box2D body back to this component, so the body must not outlive it; the
  // destructor sees to that.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_.reset(world.world().CreateBody(&def));
  // The body already stands at the transform's pose, so the next SyncFromTransform must not take
  // it for an outside move.
  stamp_ = transform()->changeStamp();
  massDirty_ = true;
  movedStatic_ = false;
}

// Order matters: velocities are read while the body lives, colliders drop their fixture pointers
// before Box2D frees the fixtures, and pairs are ended last, when no collider refers to the body
// any more. Does nothing without a world or a body, so a second call is harmless.
void Rigidbody2D::DestroyBody(bool deliverExits) {
  PhysicsWorld* w = PhysicsWorld::Existing();
  if (!w || !body_) return;
  storedVelocity_ = velocity();
  storedAngularVelocity_ = angularVelocity();
  std::vector<Collider2D*> attached;
  // The swap empties colliders_ at once and keeps the list for EndPairsOf below.
  attached.swap(colliders_);
  for (Collider2D* c : attached) {
    c->ForgetFixtures();
    c->link_.body = nullptr;
    c->link_.needsAttach = c->link_.registered;  // still enabled: joins the next body up
  }
  body_.reset();  // Box2D takes the fixtures and joints with it
  moveTargetSet_ = moveRotationSet_ = false;
  if (deliverExits) w->tracker().EndPairsOf(attached);
}

void Rigidbody2D::MarkSubtreeForAttach() {
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(false))
    if (c->link_.registered) c->link_.needsAttach = true;
}

// Attaching twice keeps a single entry. The mass is only marked stale here, so several colliders
// can join before it is worked out once.
void Rigidbody2D::AttachCollider(Collider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
  massDirty_ = true;
}

void Rigidbody2D::DetachCollider(Collider2D* c) {
  std::erase(colliders_, c);
  massDirty_ = true;
}

// ---------------------------------------------------------------- mass

void Rigidbody2D::ApplyMass() {
  massDirty_ = false;
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  if (useAutoMass_) return;
  b2MassData md;
  body_->GetMassData(&md);  // inertia about the body origin
  // Keeps a zero or negative mass_ from reaching Box2D; mass() still returns the value as it was
  // set.
  const float target = std::max(1e-4f, mass_);
  const float cc = b2Dot(md.center, md.center);
  const float aboutCentre = std::max(0.0f, md.I - md.mass * cc);
  const float scaled = md.mass > 0 ? aboutCentre * (target / md.mass) : 0.0f;
  b2MassData out;
  out.mass = target;
  out.center = md.center;
  // Box2D asserts a positive inertia about the centre; too little to represent means none.
  out.I = scaled > 1e-6f * std::max(1.0f, target * cc) ? scaled + target * cc : 0.0f;
  body_->SetMassData(&out);
}

float Rigidbody2D::mass() const {
  if (useAutoMass_ && body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
  return mass_;
}

void Rigidbody2D::SetMass(float m) {
  mass_ = m;
  if (body_) ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
  useAutoMass_ = autoMass;
  if (body_) ApplyMass();
}

// Box2D gives this about the body's origin, not its centre of mass.
float Rigidbody2D::inertia() const { return body_ ? body_->GetInertia() : 0.0f; }

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (!body_) return position();
  const b2Vec2 c = body_->GetWorldCenter();
  return {c.x, c.y};
}

// ---------------------------------------------------------------- properties

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (bodyType_ == type) return;
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(ToB2(type));
  // Box2D drops the body's contacts and would find them again only after the next step's
  // collision pass: every touch would be reported ended, then begun a step later. Switched off
  // and on, the body has its contacts found at the start of the next step instead, so touches
  // carry on, and overlaps new to it (a static spike inside the ceiling) begin at once.
  if (simulated_) {
    body_->SetEnabled(false);
    body_->SetEnabled(true);
  }
  // Changing the type makes Box2D recompute the mass from the fixtures, so ApplyMass below has to
  // put a fixed mass back.
  body_->SetAwake(true);
  ApplyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  simulated_ = simulated;
  if (!body_) return;
  body_->SetEnabled(simulated);
  // A body switched off takes no part in later steps, so its current touches are ended here.
  if (!simulated)
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->tracker().EndPairsOf(colliders_);
}

// Without a body this is the stored value, which the next CreateBody will start from.
Vec2 Rigidbody2D::velocity() const {
  if (!body_) return storedVelocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!Finite(v)) return;
  if (!body_) {
    storedVelocity_ = v;
    return;
  }
  body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
  // Box2D works in radians and this class in degrees: 180 degrees per second is about 3.14 in the
  // body.
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : storedAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  if (!body_) {
    storedAngularVelocity_ = degreesPerSecond;
    return;
  }
  body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  // A negative drag stays in drag_ but counts as 0 in Box2D, as in CreateBody.
  if (body_) body_->SetLinearDamping(std::max(0.0f, drag));
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(std::max(0.0f, drag));
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);
  // SetFixedRotation resets the mass data from the fixtures, which would lose a mass set by hand.
  ApplyMass();
}

// ---------------------------------------------------------------- forces

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
  if (!body_ || !Finite(f)) return;
  // A force builds up until the next step and acts over its length; an impulse changes the
  // velocity at once. Without a body either one is dropped, not stored.
  if (mode == ForceMode2D::Force) body_->ApplyForceToCenter({f.x, f.y}, true);
  else body_->ApplyLinearImpulseToCenter({f.x, f.y}, true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
  if (!body_ || !Finite(f) || !Finite(p)) return;
  if (mode == ForceMode2D::Force) body_->ApplyForce({f.x, f.y}, {p.x, p.y}, true);
  else body_->ApplyLinearImpulse({f.x, f.y}, {p.x, p.y}, true);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
  if (!body_ || !std::isfinite(t)) return;
  if (mode == ForceMode2D::Force) body_->ApplyTorque(t, true);
  else body_->ApplyAngularImpulse(t, true);
}

// ---------------------------------------------------------------- pose

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform()->position().xy();
  const b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * kRad2Deg : transform()->rotation();
}

// A teleport: transform and body are both placed at once, z is kept, and the velocity stays as it
// was. The stamp is read after the transform is written, so the sync does not treat this as an
// outside move.
void Rigidbody2D::SetPosition(Vec2 p) {
  if (!Finite(p)) return;
  Transform* t = transform();
  t->SetPosition({p.x, p.y, t->position().z});
  if (!body_) return;
  body_->SetTransform({p.x, p.y}, body_->GetAngle());
  stamp_ = t->changeStamp();
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  transform()->SetRotation(degrees);
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
  stamp_ = transform()->changeStamp();
}

// Only notes the target; PreStep and WriteBack carry the move out during the step. A later call
// before then replaces it, and DestroyBody forgets it.
void Rigidbody2D::MovePosition(Vec2 p) {
  if (!Finite(p)) return;
  moveTarget_ = p;
  moveTargetSet_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  moveRotation_ = degrees;
  moveRotationSet_ = true;
}

void Rigidbody2D::SyncFromTransform() {
  if (!body_) return;
  const Transform* t = transform();
  const uint64_t stamp = t->changeStamp();
  if (stamp == stamp_) return;
  // Stored before the checks below, so a pose that is not finite is passed over once and not
  // looked at again until the transform next changes.
  stamp_ = stamp;
  const Vec2 p = t->position().xy();
  const float angle = t->rotation() * kDeg2Rad;
  if (!Finite(p) || !std::isfinite(angle)) return;
  const b2Vec2 cur = body_->GetPosition();
  if (cur.x == p.x && cur.y == p.y && body_->GetAngle() == angle) return;
  body_->SetTransform({p.x, p.y}, angle);  // velocity is kept: a carried body keeps its own motion
  if (bodyType_ == RigidbodyType2D::Static) movedStatic_ = true;
}

void Rigidbody2D::PreStep(float dt) {
  if (!body_) return;
  // Kept for every body, moving by target or not: the solver overwrites the velocity, and
  // WriteBack needs the starting pose to tell whether anything moved.
  preStepVelocity_ = velocity();
  const b2Vec2 start = body_->GetPosition();
  prePosition_ = {start.x, start.y};
  preAngle_ = body_->GetAngle();
  if (!moveTargetSet_ && !moveRotationSet_) return;
  if (bodyType_ == RigidbodyType2D::Static) {
    // Static bodies do not move by velocity: put them there.
    const Vec2 p = moveTargetSet_ ? moveTarget_ : position();
    const float a = moveRotationSet_ ? moveRotation_ * kDeg2Rad : body_->GetAngle();
    body_->SetTransform({p.x, p.y}, a);
    movedStatic_ = true;
    moveTargetSet_ = moveRotationSet_ = false;
    return;
  }
  velocityBeforeMove_ = preStepVelocity_;
  angularBeforeMove_ = body_->GetAngularVelocity();
  if (moveTargetSet_) {
    const Vec2 d = moveTarget_ - prePosition_;
    // The speed that covers the distance in one step: from x = 1 to x = 1.5 with dt = 0.02 is 0.5
    // / 0.02 = 25. Moving by velocity instead of by placement lets the body push what it meets on
    // the way.
    body_->SetLinearVelocity({d.x / dt, d.y / dt});
  }
  if (moveRotationSet_) body_->SetAngularVelocity((moveRotation_ * kDeg2Rad - preAngle_) / dt);
}

void Rigidbody2D::WriteBack() {
  if (!body_ || !body_->IsEnabled() || bodyType_ == RigidbodyType2D::Static) return;
  if (moveTargetSet_ || moveRotationSet_) {
    // Land exactly on the target, then drop the velocity the move needed.
    const b2Vec2 p = moveTargetSet_ ? b2Vec2(moveTarget_.x, moveTarget_.y) : body_->GetPosition();
    const float a = moveRotationSet_ ? moveRotation_ * kDeg2Rad : body_->GetAngle();
    body_->SetTransform(p, a);
    // Only the part that was driven is restored, so what gravity or collisions did to that
    // velocity during the step is discarded with it.
    if (moveTargetSet_) body_->SetLinearVelocity({velocityBeforeMove_.x, velocityBeforeMove_.y});
    if (moveRotationSet_) body_->SetAngularVelocity(angularBeforeMove_);
    moveTargetSet_ = moveRotationSet_ = false;
  }
  const b2Vec2 p = body_->GetPosition();
  const float a = body_->GetAngle();
  // A resting body leaves its transform untouched, so its change stamp does not advance for
  // nothing.
  if (p.x == prePosition_.x && p.y == prePosition_.y && a == preAngle_) return;
  Transform* t = transform();
  t->SetPosition({p.x, p.y, t->position().z});
  // Skipped for an unchanged angle, which spares the transform's rotation a rounding trip through
  // radians.
  if (a != preAngle_) t->SetRotation(a * kRad2Deg);
  stamp_ = t->changeStamp();
}

// ---------------------------------------------------------------- contacts

bool Rigidbody2D::IsTouching(const Collider2D* other) const {
  for (const Collider2D* c : colliders_)
    if (c->IsTouching(other)) return true;
  return false;
}

bool Rigidbody2D::IsTouchingLayers(LayerMask mask) const {
  for (const Collider2D* c : colliders_)
    if (c->IsTouchingLayers(mask)) return true;
  return false;
}

}  // namespace rh
