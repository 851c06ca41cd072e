#pragma once
// The shipped ball on a floor (top at y = 0) and the shipped carriers, springs and teleports
// placed beside it as a level places them, with the level objects' sound manager that records
// what is played.
#include <gtest/gtest.h>

#include <string>

#include "core/GameConstant.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"
#include "platform/time/Time.h"
#include "objects/ObjectTest.h"
#include "play/Player.h"

namespace transporttest {

class TransportTest : public objecttest::ObjectSoundTest {
 protected:
  void SetUp() override {
    ObjectSoundTest::SetUp();
    player = ball->GetComponent<Player>();
  }

  // A template placed the way a level places it: its fields (and scale, rotation) set before
  // it wakes. `fields` as in a level: {"ObjectIsland": {"m_path": ...}}.
  rh::GameObject* Add(const std::string& templ, rh::Vec2 at, const rh::Json& fields = rh::Json::object(),
                      const rh::Json& extra = rh::Json::object()) {
    rh::Json inst = {{"template", templ}, {"position", {at.x, at.y}}};
    if (!fields.empty()) inst["fields"] = fields;
    for (auto it = extra.begin(); it != extra.end(); ++it) inst[it.key()] = it.value();
    rh::GameObject* g = rh::Instantiate(inst, level->transform());
    EXPECT_NE(g, nullptr) << inst.dump();
    return g;
  }
  void BallTo(rh::Vec2 at, rh::Vec2 velocity = {0, 0}) {
    ball->transform()->SetPosition({at.x, at.y, 0});
    BallBody()->SetVelocity(velocity);
    BallBody()->SetAngularVelocity(0);
  }
  rh::Rigidbody2D* BallBody() const { return ball->GetComponent<rh::Rigidbody2D>(); }
  rh::Transform* BallParent() const { return ball->transform()->parent(); }
  static bool Interpolated(const rh::GameObject* g) {
    return g->GetComponent<rh::Rigidbody2D>()->interpolation() == rh::RigidbodyInterpolation2D::Interpolate;
  }

  Player* player = nullptr;
};

}  // namespace transporttest
