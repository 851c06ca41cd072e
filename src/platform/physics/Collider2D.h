#pragma once
// The base of the 2D colliders.
//
// A collider joins the body of the nearest Rigidbody2D on its own object or an ancestor (a
// compound body: a child "magnet" sensor moves with the ball and its contacts are reported to
// the child and to the ball). With no Rigidbody2D above it, it gets a static body of its own
// that follows its transform. The shape follows the transform's scale: a zero or tiny scale
// leaves the collider without a shape, a negative scale mirrors it.
//
// Contacts are reported after each physics step to the components of the collider's object
// and, when the body sits on another object, to that object's components too (to every live
// component of an active object, disabled ones included, so a handler can enable itself).
// Disabling the collider, hiding its object or taking its body out of the simulation reports
// the exit of every contact it had, to both sides, at once; destroying it does so when the
// destruction takes effect. A side that never heard the enter hears no exit.
#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/ShapeGeometry.h"
#include "platform/scene/Component.h"

class b2Body;
class b2Fixture;

namespace rh {

class Rigidbody2D;
class PhysicsWorld;
class ContactTracker;
class Effector2D;

class Collider2D : public Component {
 public:
  // For references of any collider kind in content ({"ref": ...} fields of Ref<Collider2D>).
  static constexpr const char* kTypeName = "Collider2D";
  Collider2D();
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float density() const { return density_; }
  void SetDensity(float density);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  bool usedByEffector() const { return usedByEffector_; }
  void SetUsedByEffector(bool used) { usedByEffector_ = used; }

  // The body this collider is part of; null when it has a static body of its own (or none yet).
  Rigidbody2D* attachedRigidbody() const;
  // World box around the shape as the transform has it now.
  Bounds2D bounds() const;
  bool OverlapsBounds(const Collider2D& other) const { return bounds().Intersects(other.bounds()); }
  bool OverlapPoint(Vec2 worldPoint) const;
  // As of the last physics step.
  bool IsTouching(const Collider2D* other) const;
  bool IsTouchingLayers(LayerMask mask = kAllLayers) const;
  // Box2D pieces the shape is made of now (0 when the scale is too small for a shape).
  int shapeCount() const { return static_cast<int>(link_.fixtures.size()); }
  // Creation order; it fixes the order of contact reports and of equally near query hits.
  uint32_t serial() const { return link_.serial; }

  // Registry fields shared by every collider type.
  static void AppendFields(std::vector<FieldInfo>& fields);

 protected:
  // The outline in the space of `toSpace` (local points go through it).
  virtual void GetGeometry(const Mat2D& toSpace, ShapeGeometry& out) const = 0;
  // Shape parameters changed: the shape is rebuilt before the next step or query.
  void MarkShapeDirty() { link_.shapeDirty = true; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  friend class ContactTracker;
  friend class Physics2D;
  friend class StaticOverlaps;
  friend class WorldCallbacks;

  // Physics bookkeeping; the b2World owns the Box2D objects referred to here.
  struct Link {
    Rigidbody2D* body = nullptr;      // the rigidbody we are attached to (it detaches us when it goes)
    b2Body* ownBody = nullptr;        // our own static body when no rigidbody is above us
    std::vector<b2Fixture*> fixtures;
    Mat2D toBody;                     // local → body space when the fixtures were made
    uint64_t stamp = 0;               // transform change stamp seen last
    int layer = 0;
    uint32_t serial = 0;              // creation order: fixes the order of contact reports
    bool registered = false;
    bool needsAttach = false;
    bool shapeDirty = false;
    bool movedStatic = false;         // own static body that its transform has moved
  };

  b2Body* b2body() const;
  void Sync(PhysicsWorld& world);
  void Attach(PhysicsWorld& world);
  void Rebuild(PhysicsWorld& world);
  void DestroyFixtures();           // explicit: the body stays
  void ForgetFixtures() { link_.fixtures.clear(); }  // the body took them with it
  void ForgetFixture(b2Fixture* f);
  void DetachFromBody(PhysicsWorld& world);
  void ApplyMaterial();
  Mat2D ComputeToBody() const;
  Rigidbody2D* FindBody() const;
  bool IsMobileNonDynamic() const;  // kinematic, or static but moved by its transform

  bool isTrigger_ = false;
  Vec2 offset_{0, 0};
  float density_ = 1;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  bool usedByEffector_ = false;
  Link link_;
};

}  // namespace rh
