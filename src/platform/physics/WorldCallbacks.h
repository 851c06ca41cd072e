#pragma once
// Box2D's callbacks. They run inside b2World::Step, where the world must not be changed and
// no game code may run: they only filter pairs by the layer matrix, veto contacts (one-way
// platforms, colliders already destroyed), note contacts that began during the step, and
// forget joints and fixtures Box2D destroys along with a body.
#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

namespace rh {

class PhysicsWorld;
class Collider2D;

inline Collider2D* ColliderOf(const b2Fixture* f) {
  return f ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

class WorldCallbacks final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  explicit WorldCallbacks(PhysicsWorld& world) : world_(world) {}

  struct Began {
    b2Fixture* a;
    b2Fixture* b;
  };
  std::vector<Began>& began() { return began_; }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;
  void Clear();

 private:
  bool OneWayAllows(const Collider2D& platform, const b2Body& other, const b2Body& platformBody, b2Contact* contact,
                    bool platformIsA) const;

  PhysicsWorld& world_;
  std::vector<Began> began_;
  std::unordered_map<b2Contact*, bool> oneWay_;  // one-way decisions of touching contacts
};

}  // namespace rh
