#pragma once
// The shipped ball on a floor (top at y = 0) and the shipped carriers, springs and teleports
// placed beside it as a level places them, with a sound manager that records what is played.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/GameConstant.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"
#include "platform/time/Time.h"
#include "play/PlayTest.h"
#include "play/Player.h"
#include "play/SoundBench.h"

namespace transporttest {

class TransportTest : public playtest::BallOnFloorTest {
 protected:
  void SetUp() override {
    BallOnFloorTest::SetUp();
    using G = GameConstant;
    sound.emplace(std::initializer_list<const char*>{G::AUDIO_OBJECT_ELEVATOR, G::AUDIO_OBJECT_CLOUD_IN,
                                                     G::AUDIO_OBJECT_CLOUD_OUT, G::AUDIO_OBJECT_SPRINGS,
                                                     G::AUDIO_BALL_JUMP});
    player = ball->GetComponent<Player>();
  }
  void TearDown() override {
    BallOnFloorTest::TearDown();
    sound.reset();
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
  rh::Collider2D* BallCollider() const { return ball->GetComponent<rh::CircleCollider2D>(); }
  rh::Transform* BallParent() const { return ball->transform()->parent(); }
  static bool Interpolated(const rh::GameObject* g) {
    return g->GetComponent<rh::Rigidbody2D>()->interpolation() == rh::RigidbodyInterpolation2D::Interpolate;
  }
  // Frames of exactly one physics step each.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) rh::Engine::Get().Tick(rh::Time::kFixedDeltaTime);
  }

  Player* player = nullptr;
  std::optional<playtest::SoundBench> sound;
};

}  // namespace transporttest
