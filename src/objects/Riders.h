#pragma once
// The bodies that carriers take along (elevator floors, islands, the cable car) and that
// teleports let through: the ball, boxes and chasing monsters. A rider is known by its tag AND
// its component, and remembers the parent it lives under in the level (its home parent); its
// own Reset() puts it back there.
//
// The one riding rule, for every carrier:
//   void OnTriggerStay2D(rh::Collider2D* other) override { Board(transform(), other); }
//   void OnTriggerExit2D(rh::Collider2D* other) override { Release(transform(), other); }
// A rider is taken only while it is under its home parent, so a ball riding one carrier is not
// taken over by the sensor of another; it is put back only by the carrier it is under. While it
// is carried its body's interpolation is off (its kind's Reset() turns it back on).
//
// Each kind is registered once, from the file of its component, which needs a
// `rh::Ref<rh::Transform> parent` (the home parent) and a `void Reset()`:
//   RH_RIDER_KIND(ObjectMonsterFollow, GameConstant::TAG_MONSTER_MOVE_GROUND);
// A collider or object that is gone is never a rider.
#include <string>

#include "platform/scene/GameObject.h"

namespace rh {
class Collider2D;
}  // namespace rh

struct RiderKind {
  std::string tag;
  rh::Component* (*find)(const rh::GameObject&);   // the kind's component on an object, or null
  rh::Transform* (*home)(const rh::Component&);    // its home parent
  void (*reset)(rh::Component&);                    // its way back home
};
bool AddRiderKind(RiderKind kind);

template <class C>
bool RegisterRiderKind(const char* tag) {
  return AddRiderKind({tag, [](const rh::GameObject& g) -> rh::Component* { return g.GetComponent<C>(); },
                       [](const rh::Component& c) -> rh::Transform* { return static_cast<const C&>(c).parent.get(); },
                       [](rh::Component& c) { static_cast<C&>(c).Reset(); }});
}
#define RH_RIDER_KIND(Type, tag) [[maybe_unused]] static const bool rh_rider_kind_##Type = RegisterRiderKind<Type>(tag)

class Rider {
 public:
  Rider() = default;
  explicit operator bool() const { return component_ != nullptr; }
  rh::GameObject* object() const;
  rh::Transform* transform() const;
  rh::Transform* home() const;
  const std::string& tag() const;
  bool IsHome() const;
  bool IsOn(const rh::Transform* carrier) const;

  // Under `carrier`, keeping its place in the world; interpolation off.
  void MoveOnto(rh::Transform* carrier) const;
  // Its kind's own way back home.
  void Reset() const;
  // Only back under its home parent (world position kept), interpolation on.
  void ReturnHome() const;

 private:
  friend Rider FindRider(const rh::GameObject* g);
  const RiderKind* kind_ = nullptr;
  rh::Component* component_ = nullptr;
};

Rider FindRider(const rh::GameObject* g);
Rider FindRider(const rh::Collider2D* other);

// Takes the rider of `other` onto `carrier` if it is at home; true when it was taken now.
bool Board(rh::Transform* carrier, const rh::Collider2D* other);

// How a carrier hands back the ball: by Player.Reset() like every other rider, or (the islands)
// only putting it home, leaving its controls alone.
enum class BallRelease { Reset, HomeOnly };
// Puts the rider of `other` back home if it is on `carrier`; true when it was put back now.
bool Release(rh::Transform* carrier, const rh::Collider2D* other, BallRelease ball = BallRelease::Reset);
