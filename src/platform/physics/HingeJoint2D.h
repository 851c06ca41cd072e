#pragma once
// A hinge (revolute joint) between the Rigidbody2D on this object and a connected body, or a
// fixed point of the world when there is none.
//
// Angle convention: jointAngle is the NEGATIVE of the body's rotation relative to the
// connected body (or the world) since the joint was made, in degrees; the limits are an
// unordered pair on jointAngle. So an arm authored at 320° with limits (0, -80) turns from
// 320° up through 0° to 40°, and a mirrored arm at 42° with limits (0, 80) turns from 42°
// down to 322°.
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class b2RevoluteJoint;
class b2Joint;

namespace rh {

class PhysicsWorld;

class HingeJoint2D final : public Component {
 public:
  RH_COMPONENT_TYPE(HingeJoint2D)
  ~HingeJoint2D() override;

  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody2D* body);
  // In this body's local space.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 a);
  // In the connected body's local space, or in the world when there is no connected body.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 a);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool a) { autoConfigure_ = a; }
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool e);

  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D limits);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D motor);

  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second
  // The angle the connected side had relative to this body when the joint was made.
  float referenceAngle() const;
  bool isConnected() const { return joint_ != nullptr; }

  static std::vector<FieldInfo> Fields();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class WorldCallbacks;
  void ForgetJoint() { joint_ = nullptr; }
  void TryCreate(PhysicsWorld& world);
  void DestroyJoint();
  void ApplyLimitsAndMotor();
  void Recreate();

  Ref<Rigidbody2D> connectedBody_;
  Vec2 anchor_{0, 0};
  Vec2 connectedAnchor_{0, 0};
  bool autoConfigure_ = true;
  bool enableCollision_ = false;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
  b2RevoluteJoint* joint_ = nullptr;  // owned by the b2World
  bool registered_ = false;
};

}  // namespace rh
