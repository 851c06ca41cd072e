/*
 * Holds the enum name tables, the null-aware accessors of hits and collisions, and the JSON
 * reading and writing of hinge limits and motors. Both joint types go through ReadPair, which
 * accepts an array or an object, while writing produces the object form that ReadPair can read
 * back.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldIO.h"

namespace rh {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::pair<const char*, RigidbodyType2D>>& EnumNames<RigidbodyType2D>::Get() {
  static const std::vector<std::pair<const char*, RigidbodyType2D>> names{
      {"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic}, {"Static", RigidbodyType2D::Static}};
  return names;
}

const std::vector<std::pair<const char*, RigidbodyInterpolation2D>>& EnumNames<RigidbodyInterpolation2D>::Get() {
  static const std::vector<std::pair<const char*, RigidbodyInterpolation2D>> names{
      {"None", RigidbodyInterpolation2D::None},
      {"Interpolate", RigidbodyInterpolation2D::Interpolate},
      {"Extrapolate", RigidbodyInterpolation2D::Extrapolate}};
  return names;
}

const std::vector<std::pair<const char*, EffectorForceMode2D>>& EnumNames<EffectorForceMode2D>::Get() {
  static const std::vector<std::pair<const char*, EffectorForceMode2D>> names{
      {"Constant", EffectorForceMode2D::Constant},
      {"InverseLinear", EffectorForceMode2D::InverseLinear},
      {"InverseSquared", EffectorForceMode2D::InverseSquared}};
  return names;
}

Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }

namespace {
// [a, b] or {"a": .., "b": ..} into two floats; false (with an error) otherwise.
bool ReadPair(const Json& j, const char* ka, const char* kb, float& a, float& b, LoadContext& ctx) {
  // The array form goes by position: for limits, [0, -80] means min 0 and max -80.
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    a = j[0].get<float>();
    b = j[1].get<float>();
    return true;
  }
  // Both keys are required, and other keys are ignored.
  if (j.is_object() && j.contains(ka) && j.contains(kb) && j[ka].is_number() && j[kb].is_number()) {
    a = j[ka].get<float>();
    b = j[kb].get<float>();
    return true;
  }
  ctx.Error(std::string("expected [") + ka + ", " + kb + "] or {\"" + ka + "\": .., \"" + kb + "\": ..}");
  return false;
}
}  // namespace

void FieldIO<JointAngleLimits2D>::Read(const Json& j, JointAngleLimits2D& v, LoadContext& ctx) {
  float a = 0, b = 0;
  // Malformed input leaves v as it was, since the pair is assigned only after both numbers were
  // read. The order is kept as written, even with min above max.
  if (ReadPair(j, "min", "max", a, b, ctx)) v = {a, b};
}
Json FieldIO<JointAngleLimits2D>::Write(const JointAngleLimits2D& v, const SaveContext&) {
  return Json{{"min", v.min}, {"max", v.max}};
}

void FieldIO<JointMotor2D>::Read(const Json& j, JointMotor2D& v, LoadContext& ctx) {
  float a = 0, b = 0;
  // [90, 500] means 90 degrees per second with a torque limit of 500.
  if (ReadPair(j, "motorSpeed", "maxMotorTorque", a, b, ctx)) v = {a, b};
}
Json FieldIO<JointMotor2D>::Write(const JointMotor2D& v, const SaveContext&) {
  return Json{{"motorSpeed", v.motorSpeed}, {"maxMotorTorque", v.maxMotorTorque}};
}

}  // namespace rh
