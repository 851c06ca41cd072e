#pragma once
// Plain value types of the 2D physics: body kinds, force modes, bounds, hits and contacts.
#include <cstdint>
#include <span>

#include "platform/math/Math.h"
#include "platform/scene/Registry.h"

namespace rh {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };
enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };

template <>
struct EnumNames<RigidbodyType2D> {
  static const std::vector<std::pair<const char*, RigidbodyType2D>>& Get();
};
template <>
struct EnumNames<RigidbodyInterpolation2D> {
  static const std::vector<std::pair<const char*, RigidbodyInterpolation2D>>& Get();
};
template <>
struct EnumNames<EffectorForceMode2D> {
  static const std::vector<std::pair<const char*, EffectorForceMode2D>>& Get();
};

// An axis-aligned box in world space.
struct Bounds2D {
  Vec2 center;
  Vec2 extents;  // half the size
  Vec2 min() const { return center - extents; }
  Vec2 max() const { return center + extents; }
  Vec2 size() const { return extents * 2.0f; }
  bool Contains(Vec2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
  bool Intersects(const Bounds2D& o) const {
    return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
           std::fabs(center.y - o.center.y) <= extents.y + o.extents.y;
  }
};

// The result of a ray or circle cast; false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the collider's body (null for a collider without one)
  Vec2 point;                        // world point of the hit
  Vec2 normal;                       // surface normal at the hit, pointing back at the caster
  Vec2 centroid;                     // circle casts: the circle's centre at the hit
  float distance = 0;                // along the direction, from the origin
  float fraction = 0;                // distance / cast length
  Transform* transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

// One point of a solid contact, as seen from the receiving collider.
struct ContactPoint2D {
  Vec2 point;              // world space
  Vec2 normal;             // points from the other collider toward the receiving one
  float separation = 0;    // negative when overlapping
};

// What a solid contact notification carries. The naming follows the engine our content is
// written for: `collider` / `rigidbody` are the OTHER side (the "incoming" one);
// `otherCollider` / `otherRigidbody` are the receiving side's own.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  Vec2 relativeVelocity;                    // incoming body's velocity minus our own (before the step)
  std::span<const ContactPoint2D> contacts;  // empty on exit
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
  GameObject* gameObject() const;  // the incoming collider's object
  Transform* transform() const;
};

// Hinge limits in degrees. The pair is unordered: (0, -80) and (-80, 0) are the same range.
struct JointAngleLimits2D {
  float min = 0;
  float max = 359;
  bool operator==(const JointAngleLimits2D&) const = default;
};

struct JointMotor2D {
  float motorSpeed = 0;        // degrees per second, in the joint-angle sense
  float maxMotorTorque = 10000;
  bool operator==(const JointMotor2D&) const = default;
};

template <>
struct FieldIO<JointAngleLimits2D> {
  static void Read(const Json& j, JointAngleLimits2D& v, LoadContext& ctx);
  static Json Write(const JointAngleLimits2D& v, const SaveContext&);
};
template <>
struct FieldIO<JointMotor2D> {
  static void Read(const Json& j, JointMotor2D& v, LoadContext& ctx);
  static Json Write(const JointMotor2D& v, const SaveContext&);
};

constexpr LayerMask kAllLayers{0xffffffffu};

}  // namespace rh
