/*
 * Keeps one Box2D revolute joint in step with a component's settings. OnEnable only lists the
 * component with PhysicsWorld; the joint itself is made by TryCreate, which the world's Sync calls
 * again and again until the bodies are ready. Setters for bodies, anchors and collision drop the
 * joint so that the next Sync rebuilds it, while limit and motor setters change the live one.
 * Angles and speeds change sign and unit on the way to and from Box2D.
 */
#include "platform/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

namespace rh {
namespace {

[[maybe_unused]] const bool kRegistered =
    ComponentRegistry::Register<HingeJoint2D>(HingeJoint2D::kTypeName, HingeJoint2D::Fields());

// Box2D's joint angle is the body's rotation relative to the connected one; ours is its
// negative, and our limits are an unordered pair on ours.
void ToBox2DLimits(const JointAngleLimits2D& l, float& lower, float& upper) {
  // Negating swaps the ends, so the larger limit gives the lower bound. Limits (0, -80) become 0
  // to +80 degrees, about 0 to 1.396 radians, and (-80, 0) gives the same.
  lower = -std::max(l.min, l.max) * kDeg2Rad;
  upper = -std::min(l.min, l.max) * kDeg2Rad;
}

}  // namespace

// Uses Existing() so that a late destructor does not build a new world. Running after OnDisable is
// harmless: the joint pointer is already null and RemoveJoint finds nothing to erase.
HingeJoint2D::~HingeJoint2D() {
  PhysicsWorld* w = PhysicsWorld::Existing();
  if (!w) return;
  DestroyJoint();
  w->RemoveJoint(this);
}

std::vector<FieldInfo> HingeJoint2D::Fields() {
  return {MakeField("connectedBody", &HingeJoint2D::connectedBody_, "rigidbody"),
          MakeField("anchor", &HingeJoint2D::anchor_, "vector"),
          MakeField("connectedAnchor", &HingeJoint2D::connectedAnchor_, "vector"),
          MakeField("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigure_, "bool"),
          MakeField("enableCollision", &HingeJoint2D::enableCollision_, "bool"),
          MakeField("useLimits", &HingeJoint2D::useLimits_, "bool"),
          MakeField("limits", &HingeJoint2D::limits_, "limits"),
          MakeField("useMotor", &HingeJoint2D::useMotor_, "bool"),
          MakeField("motor", &HingeJoint2D::motor_, "motor")};
}

void HingeJoint2D::OnEnable() {
  PhysicsWorld::Get().AddJoint(this);
  registered_ = true;
}

void HingeJoint2D::OnDisable() {
  PhysicsWorld* w = PhysicsWorld::Existing();
  if (!w) return;
  DestroyJoint();
  w->RemoveJoint(this);
  registered_ = false;
}

void HingeJoint2D::DestroyJoint() {
  PhysicsWorld* w = PhysicsWorld::Existing();
  if (w && joint_) w->world().DestroyJoint(joint_);
  joint_ = nullptr;
}

void HingeJoint2D::Recreate() {
  DestroyJoint();  // made again at the next sync, from the current poses
}

// Each early return leaves joint_ null, so the next Sync simply tries again.
void HingeJoint2D::TryCreate(PhysicsWorld& world) {
  if (joint_) return;
  Rigidbody2D* own = GetComponent<Rigidbody2D>();
  if (!own || !own->isActiveAndEnabled() || !own->b2body()) return;
  Rigidbody2D* connected = nullptr;
  b2Body* other = world.ground();
  // A reference that is set but not usable yet must wait here; falling through would pin the hinge
  // to the ground body instead.
  if (connectedBody_.id().valid()) {
    connected = connectedBody_.get();
    if (!connected || connected == own || !connected->isActiveAndEnabled() || !connected->b2body()) return;
    other = connected->b2body();
  }
  b2Body* self = own->b2body();
  const Vec2 worldAnchor = transform()->TransformPoint({anchor_.x, anchor_.y, 0}).xy();
  // Runs at each creation, so the stored connected anchor is overwritten whenever the joint is
  // rebuilt.
  if (autoConfigure_)
    connectedAnchor_ = connected ? connected->transform()->InverseTransformPoint({worldAnchor.x, worldAnchor.y, 0}).xy()
                                 : worldAnchor;
  const Vec2 worldConnected =
      connected ? connected->transform()->TransformPoint({connectedAnchor_.x, connectedAnchor_.y, 0}).xy()
                : connectedAnchor_;
  if (!std::isfinite(worldAnchor.x) || !std::isfinite(worldAnchor.y) || !std::isfinite(worldConnected.x) ||
      !std::isfinite(worldConnected.y))
    return;

  b2RevoluteJointDef def;
  def.bodyA = other;
  def.bodyB = self;
  def.localAnchorA = other->GetLocalPoint({worldConnected.x, worldConnected.y});
  def.localAnchorB = self->GetLocalPoint({worldAnchor.x, worldAnchor.y});
  // Makes the current pose the zero of the joint angle: a body at 320° on the ground gets
  // reference 320° and starts at angle 0, from which the limits are measured.
  def.referenceAngle = self->GetAngle() - other->GetAngle();
  def.collideConnected = enableCollision_;
  def.enableLimit = useLimits_;
  ToBox2DLimits(limits_, def.lowerAngle, def.upperAngle);
  def.enableMotor = useMotor_;
  def.motorSpeed = -motor_.motorSpeed * kDeg2Rad;
  def.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  joint_ = static_cast<b2RevoluteJoint*>(world.world().CreateJoint(&def));
}

void HingeJoint2D::ApplyLimitsAndMotor() {
  // Without a joint the new values just stay in the fields, and TryCreate reads them later.
  if (!joint_) return;
  float lower = 0, upper = 0;
  ToBox2DLimits(limits_, lower, upper);
  joint_->SetLimits(lower, upper);
  joint_->EnableLimit(useLimits_);
  joint_->SetMotorSpeed(-motor_.motorSpeed * kDeg2Rad);
  joint_->SetMaxMotorTorque(std::max(0.0f, motor_.maxMotorTorque));
  joint_->EnableMotor(useMotor_);
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = Ref<Rigidbody2D>(body);
  Recreate();
}

void HingeJoint2D::SetAnchor(Vec2 a) {
  anchor_ = a;
  Recreate();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 a) {
  connectedAnchor_ = a;
  // Left on, auto configuration would replace the given anchor at the next creation.
  autoConfigure_ = false;
  Recreate();
}

void HingeJoint2D::SetEnableCollision(bool e) {
  enableCollision_ = e;
  // Box2D takes this flag only from the joint definition, hence the rebuild.
  Recreate();
}

void HingeJoint2D::SetUseLimits(bool use) {
  useLimits_ = use;
  ApplyLimitsAndMotor();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  limits_ = limits;
  ApplyLimitsAndMotor();
}

void HingeJoint2D::SetUseMotor(bool use) {
  useMotor_ = use;
  ApplyLimitsAndMotor();
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
  motor_ = motor;
  ApplyLimitsAndMotor();
}

// Without a joint these three read 0. A body turned by +30° since creation reads -30.
float HingeJoint2D::jointAngle() const { return joint_ ? -joint_->GetJointAngle() * kRad2Deg : 0.0f; }
float HingeJoint2D::jointSpeed() const { return joint_ ? -joint_->GetJointSpeed() * kRad2Deg : 0.0f; }
float HingeJoint2D::referenceAngle() const { return joint_ ? -joint_->GetReferenceAngle() * kRad2Deg : 0.0f; }

}  // namespace rh
