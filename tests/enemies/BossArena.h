#pragma once
// A boss from its shipped template in front of the shipped ball on a floor at y = 0, with the
// fight begun the way the level run begins it (the boss starts, then play begins), and helpers
// to read its animation, move the ball and count what the fight leaves in the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainModel.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Template.h"
#include "play/GameController.h"
#include "play/PlayTest.h"
#include "play/Timeline.h"

namespace bosstest {

class BossArena : public playtest::BallOnFloorTest {
 protected:
  void SetUp() override {
    BallOnFloorTest::SetUp();
    timeline.Watch(GameController::updateHealthEvent);
    timeline.Watch(GameController::updatePointEvent);
    timeline.Watch(GameController::shakeCameraEvent);
  }

  // Places the boss of `templ` at `at` and lets it start; the fight has not begun yet.
  template <class B>
  B* Spawn(const std::string& templ, rh::Vec2 at) {
    // Placed where it is made, as a level places it: a boss reads its heights on creation.
    if (!rh::Sprites::Find("homeui/" + templ)) rh::Sprites::Add(rh::SpriteData{.name = "homeui/" + templ, .rect = {0, 0, 64, 64}});
    bossObject = rh::Instantiate(rh::Json{{"template", templ}, {"position", {at.x, at.y}}}, level->transform());
    EXPECT_NE(bossObject, nullptr) << templ;
    Frames(1);
    return bossObject ? bossObject->GetComponent<B>() : nullptr;
  }
  // Play begins: the boss idles for 2 s, then its cycle starts. Returns the time it began.
  double BeginFight() {
    GameController::readyPlayEvent.Raise();
    return rh::Time::time();
  }

  static std::string Playing(const rh::SkeletonAnimation* anim) {
    if (!anim || !anim->animationState()) return "(none)";
    auto entry = anim->animationState()->GetCurrent(0);
    return entry ? entry->animationName() : "(none)";
  }
  // Seconds until `anim` plays `name` (at most `limit`).
  static double UntilPlaying(const rh::SkeletonAnimation* anim, const std::string& name, double limit = 20) {
    return Until([&] { return Playing(anim) == name; }, limit);
  }

  void BallTo(float x, float y = 0.5f) {
    ball->transform()->SetPosition({x, y, 0});
    ball->GetComponent<rh::Rigidbody2D>()->SetVelocity({0, 0});
  }
  rh::Collider2D* BallCollider() const { return ball->GetComponent<rh::CircleCollider2D>(); }
  // The health the ball has lost since the start.
  static int BallLoss() { return MainModel::S_MAX_HEALTH - MainModel::health; }

  // The objects under the level that carry T and are shown.
  template <class T>
  std::vector<T*> Shown() const {
    std::vector<T*> out;
    for (T* c : level->GetComponentsInChildren<T>(true))
      if (c->gameObject()->activeInHierarchy()) out.push_back(c);
    return out;
  }
  // Objects directly under the level whose name starts with `prefix` (effects and the like).
  int CountNamed(const std::string& prefix) const {
    int n = 0;
    for (auto& ch : level->children()) n += ch->name().rfind(prefix, 0) == 0;
    return n;
  }

  rh::GameObject* bossObject = nullptr;
  playtest::Timeline timeline;
};

}  // namespace bosstest
