#pragma once
// The physics step: an engine system that owns the Box2D world.
//
// Each fixed step (0.02 s):
//   1. sync: colliders join their bodies, shapes are rebuilt when their size or scale
//      changed, and bodies whose transforms were moved by anything but the physics are
//      placed there;
//   2. effectors push the bodies that touched them in the last step;
//   3. Box2D steps (gravity (0, -9.81), 8 velocity and 3 position iterations, no sleeping,
//      so resting bodies keep reporting stay);
//   4. dynamic bodies write their pose back to their transforms, parents first;
//   5. the touching pairs are collected and the reports delivered.
// Box2D's callbacks only filter, buffer or veto contacts; game code runs only in step 5.
//
// Reset on Engine::Reset: the Box2D world is made anew (so two identical runs give identical
// results), with every body gone.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/ContactTracker.h"
#include "platform/scene/Engine.h"

class b2World;
class b2Body;

namespace rh {

class Collider2D;
class Rigidbody2D;
class HingeJoint2D;
class WorldCallbacks;

class PhysicsWorld final : public EngineSystem {
 public:
  // The world, created and installed in the engine on first use.
  static PhysicsWorld& Get();
  // Null before the first use and after shutdown (for destructors running at exit).
  static PhysicsWorld* Existing();

  PhysicsWorld();
  ~PhysicsWorld() override;

  b2World& world() { return *world_; }
  b2Body* ground() const { return ground_; }  // static, shapeless: world anchors of joints
  ContactTracker& tracker() { return tracker_; }

  void FixedStep(float dt) override;
  void EngineReset() override;
  // Brings Box2D up to date with the scene (done before every step and every query).
  void Sync();

  Vec2 gravity() const { return gravity_; }
  void SetGravity(Vec2 g);

  void SetLayersCollide(int a, int b, bool collide);
  void ResetLayers();  // every pair collides
  bool LayersCollide(int a, int b) const;
  void RefilterAll();

  // Bookkeeping of the components.
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void AddBody(Rigidbody2D* b);
  void RemoveBody(Rigidbody2D* b);
  void AddJoint(HingeJoint2D* j);
  void RemoveJoint(HingeJoint2D* j);
  uint32_t NextSerial() { return ++serial_; }
  const std::vector<Collider2D*>& colliders() const { return colliders_; }

  // Box2D bodies alive (the shapeless ground body not counted).
  int bodyCount() const;
  float stepTime() const { return stepTime_; }

 private:
  void CreateWorld();
  void ApplyEffectors(float dt);
  void WriteBackPoses();
  void CollectContacts();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<WorldCallbacks> callbacks_;
  b2Body* ground_ = nullptr;
  ContactTracker tracker_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<HingeJoint2D*> joints_;
  Vec2 gravity_{0, -9.81f};
  uint32_t collide_[32];  // bit j of collide_[i]: layers i and j collide
  uint32_t serial_ = 0;
  float stepTime_ = 0.02f;
  // Per-step scratch, kept to avoid allocating every step.
  std::vector<std::pair<int, size_t>> writeOrder_;
  std::vector<std::pair<const void*, const void*>> pushed_;
  std::vector<ContactPoint2D> effectorPoints_;
};

}  // namespace rh
