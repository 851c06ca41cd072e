#pragma once
// A Box2D body on a game object. The colliders on the object and on its descendants (down to
// the next Rigidbody2D) are its shapes.
//
// Mass: `mass` is what the body weighs (default 1); the colliders only place the centre of
// mass and shape the rotational inertia. With useAutoMass the colliders' densities × areas
// decide instead.
//
// Transforms: before each step a body whose transform was moved by anything but the physics
// (scripts, tweens, a moving parent) is placed there, keeping its velocity; so a dynamic body
// re-parented under a moving platform rides along. Kinematic and static bodies follow their
// transform. After the step dynamic bodies write their pose back. Kinematic bodies moved this
// way still meet static colliders and each other (see StaticOverlaps.h).
//   ball->transform()->SetParent(floor->transform());   // world pose kept; carried from now on
//   ball->transform()->SetParent(home);                  // let go, keeping its own velocity
//
// Forces: AddForce(f, Force) acts on the next step only (Δv = f·dt/m, with the fixed step of
// 0.02 s), whether it is added in FixedUpdate, a contact report or an Update; Impulse changes
// the velocity at once (Δv = f/m). Angles are degrees; angularVelocity is degrees per second.
//   Vec2 v = rb->velocity(); rb->SetVelocity({v.x, 0});   // a spring's throw, the same
//   rb->AddForce(up * 4500);                              // whatever the fall speed
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

class b2Body;

namespace rh {

class Collider2D;
class PhysicsWorld;
class HingeJoint2D;

class Rigidbody2D final : public Component {
 public:
  RH_COMPONENT_TYPE(Rigidbody2D)
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  // At run time too: a ceiling spike released by turning it dynamic starts falling at the next
  // step. Touches it had go on without an exit; overlaps its old type did not report (a static
  // body against other static ones) are reported as entered at that step.
  //   m_bodyRigid->SetSimulated(true);
  //   m_bodyRigid->SetBodyType(RigidbodyType2D::Dynamic);
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  // A body out of the simulation keeps its state but touches nothing.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool autoMass);
  float inertia() const;
  Vec2 worldCenterOfMass() const;

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float drag() const { return drag_; }  // linear damping
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // Kept for the renderer; the simulation itself does not interpolate.
  RigidbodyInterpolation2D interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  Vec2 position() const;
  float rotation() const;  // degrees
  // Teleports the body (and its transform) now.
  void SetPosition(Vec2 p);
  void SetRotation(float degrees);
  // Moves there during the next step, sweeping through what lies between (for kinematic
  // bodies this is how they push others properly).
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);

  bool IsTouching(const Collider2D* other) const;
  bool IsTouchingLayers(LayerMask mask = kAllLayers) const;
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  static std::vector<FieldInfo> Fields();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  friend class HingeJoint2D;
  friend class ContactTracker;
  struct BodyDeleter {
    void operator()(b2Body* b) const;
  };

  b2Body* b2body() const { return body_.get(); }
  void CreateBody(PhysicsWorld& world);
  void DestroyBody(bool deliverExits);
  void SyncFromTransform();
  void PreStep(float dt);
  void WriteBack();
  void ApplyMass();
  void AttachCollider(Collider2D* c);
  void DetachCollider(Collider2D* c);
  void MarkSubtreeForAttach();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
  Vec2 storedVelocity_{0, 0};       // while there is no body
  float storedAngularVelocity_ = 0;  // degrees per second

  std::unique_ptr<b2Body, BodyDeleter> body_;
  std::vector<Collider2D*> colliders_;  // attached colliders (non-owning)
  uint64_t stamp_ = 0;                  // transform change stamp seen last
  Vec2 preStepVelocity_{0, 0};
  Vec2 prePosition_{0, 0};
  float preAngle_ = 0;  // radians
  bool massDirty_ = false;
  bool movedStatic_ = false;
  bool moveTargetSet_ = false;
  bool moveRotationSet_ = false;
  Vec2 moveTarget_{0, 0};
  float moveRotation_ = 0;
  Vec2 velocityBeforeMove_{0, 0};
  float angularBeforeMove_ = 0;  // radians per second
};

}  // namespace rh
