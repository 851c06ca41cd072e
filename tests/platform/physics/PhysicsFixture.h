#pragma once
// Scene set-up shared by the physics tests: a fresh engine and scene per test, builders for
// bodies and colliders, and a component that writes down every contact report it gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace rhtest {

using namespace rh;

// Reports as "<receiver> <Kind> <other>", in delivery order.
inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

inline int Count(const std::string& entry) {
  return static_cast<int>(std::count(Log().begin(), Log().end(), entry));
}

class Recorder : public Component {
 public:
  RH_COMPONENT_TYPE(Recorder)
  // Runs after each report is written down (to act from inside a dispatch).
  std::function<void(const std::string& kind, Collider2D* other)> then;
  Collision2D lastCollision;
  std::vector<ContactPoint2D> lastPoints;

  void OnTriggerEnter2D(Collider2D* o) override { Note("TriggerEnter", o); }
  void OnTriggerStay2D(Collider2D* o) override { Note("TriggerStay", o); }
  void OnTriggerExit2D(Collider2D* o) override { Note("TriggerExit", o); }
  void OnCollisionEnter2D(const Collision2D& c) override { Keep(c, "CollisionEnter"); }
  void OnCollisionStay2D(const Collision2D& c) override { Keep(c, "CollisionStay"); }
  void OnCollisionExit2D(const Collision2D& c) override { Keep(c, "CollisionExit"); }

 private:
  void Keep(const Collision2D& c, const char* kind) {
    lastCollision = c;
    lastPoints.assign(c.contacts.begin(), c.contacts.end());
    Note(kind, c.collider);
  }
  void Note(const std::string& kind, Collider2D* other) {
    Log().push_back(gameObject()->name() + " " + kind + " " + other->gameObject()->name());
    if (then) then(kind, other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    SceneManager::UnregisterAll();
    SceneManager::RegisterScene("Test", [](Scene&) {});
    SceneManager::LoadScene("Test");
    Engine::Get().Tick(0);
    Physics2D::EnsureInstalled();
    Log().clear();
  }
  void TearDown() override {
    Engine::Get().Reset();
    Physics2D::ResetCollisionMatrix();
    Physics2D::queriesHitTriggers = true;
  }

  // One frame of exactly one physics step.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Tick(Time::kFixedDeltaTime);
  }

  static GameObject* Make(const std::string& name, Vec2 pos, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition({pos.x, pos.y, 0});
    return g;
  }
  static Rigidbody2D* Body(GameObject* g, RigidbodyType2D type, float gravityScale = 1) {
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetGravityScale(gravityScale);
    return rb;
  }
  static BoxCollider2D* Box(GameObject* g, Vec2 size, bool trigger = false) {
    auto* c = g->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
  }
  static CircleCollider2D* Circle(GameObject* g, float radius, bool trigger = false) {
    auto* c = g->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return c;
  }
  // A wide static floor whose top is at y = 0.
  static GameObject* Ground(const std::string& name = "ground") {
    GameObject* g = Make(name, {0, -0.5f});
    Box(g, {40, 1});
    g->AddComponent<Recorder>();
    return g;
  }
  // A dynamic ball of radius 0.5 at `pos`.
  static GameObject* Ball(Vec2 pos, const std::string& name = "ball") {
    GameObject* g = Make(name, pos);
    Body(g, RigidbodyType2D::Dynamic);
    Circle(g, 0.5f);
    g->AddComponent<Recorder>();
    return g;
  }
};

}  // namespace rhtest
