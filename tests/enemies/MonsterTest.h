#pragma once
// The monsters' tests: the shipped ball on a floor (playtest::BallOnFloorTest), monsters placed
// from the shipped templates as a level places them, and the ball's health as the level run
// keeps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainModel.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "play/PlayTest.h"

namespace monstertest {

class MonsterTest : public playtest::BallOnFloorTest {
 protected:
  // Placed as a level places it (`tree` may name a template and override its fields), so it is
  // already in its place when it wakes.
  rh::GameObject* AddTree(rh::Json tree, rh::Vec2 at) {
    tree["position"] = {at.x, at.y};
    return rh::Instantiate(tree, level->transform());
  }
  rh::GameObject* Add(const std::string& templ, rh::Vec2 at, const rh::Json& fields = rh::Json::object()) {
    rh::Json tree{{"template", templ}};
    if (!fields.empty()) tree["fields"] = fields;
    return AddTree(tree, at);
  }
  void BallTo(float x, float y = 0.5f, rh::Vec2 velocity = {0, 0}) {
    ball->transform()->SetPosition({x, y, 0});
    BallBody()->SetVelocity(velocity);
  }
  rh::Rigidbody2D* BallBody() const { return ball->GetComponent<rh::Rigidbody2D>(); }
  rh::Collider2D* BallCollider() const { return ball->GetComponent<rh::CircleCollider2D>(); }
  static int Health() { return MainModel::health; }
  // Frames of exactly one physics step.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) rh::Engine::Get().Tick(rh::Time::kFixedDeltaTime);
  }
  // The animation playing on a skeleton ("" when none).
  static std::string Playing(const rh::GameObject* g) {
    const auto* anim = g ? g->GetComponent<rh::SkeletonAnimation>() : nullptr;
    const auto entry = anim && anim->animationState() ? anim->animationState()->GetCurrent(0) : nullptr;
    return entry ? entry->animationName() : "";
  }
  // The level's children built from `templ` (their names start with it), live ones only.
  std::vector<rh::GameObject*> Named(const std::string& prefix) const {
    std::vector<rh::GameObject*> out;
    for (const auto& c : level->children())
      if (c->IsAlive() && c->name().rfind(prefix, 0) == 0) out.push_back(c.get());
    return out;
  }
};

}  // namespace monstertest
