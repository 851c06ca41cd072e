// Tweens written in content: bound from their fields, started with their object, paused while
// it is hidden, stopped by KillTweens of the transform.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TweenFixture.h"
#include "platform/scene/Template.h"
#include "platform/tween/TweenAnimation.h"

using namespace rh;

namespace {

class TweenAnimationTest : public FrameLoopTweenTest {
 protected:
  // Wraps the JSON of a single component in an object named "thing" and instantiates it, so each
  // test spells out only the tween's fields.
  static GameObject* Make(const char* component) {
    const Json tree = Json::parse(std::string(R"({"name": "thing", "components": [)") + component + "]}");
    return Instantiate(tree, nullptr, "test");
  }
};

TEST_F(TweenAnimationTest, ASpinAndAPulseAuthoredInContentRunFromTheStart) {
  // The turn is the third number of endValue. The ease is written "linear" here and "Linear"
  // below; both spellings must be accepted.
  GameObject* blade = Make(R"({"type": "TweenAnimation", "animationType": "LocalRotate", "endValue": [0, 0, -360],
      "isRelative": true, "duration": 1, "ease": "linear", "loops": -1, "loopType": "Incremental"})");
  GameObject* key = Make(R"({"type": "TweenAnimation", "animationType": "Scale", "endValue": [1.2, 1.2, 1],
      "duration": 0.5, "ease": "Linear", "loops": -1, "loopType": "Yoyo"})");
  ASSERT_TRUE(blade && key);
  Seconds(0.25f);
  EXPECT_NEAR(key->transform()->localScale().x, 1.1f, 1e-3f);
  // 0.75 s in all: one pass of 0.5 s up to 1.2, then half of the way back, which reads 1.1 again.
  Seconds(0.5f);
  EXPECT_NEAR(key->transform()->localScale().x, 1.1f, 1e-3f) << "on the way back";
  Seconds(1.75f);
  EXPECT_NEAR(blade->transform()->localRotation(), -900, 0.05f) << "two and a half turns";

  // Collected: the key's own code stops every tween of its transform.
  EXPECT_EQ(KillTweens(key->transform()), 1);
  const float frozen = key->transform()->localScale().x;
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(key->transform()->localScale().x, frozen);
}

TEST_F(TweenAnimationTest, HidingPausesItAndShowingGoesOnFromThere) {
  GameObject* sign = Make(R"({"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [0, 2, 0],
      "duration": 1, "ease": "linear"})");
  Seconds(0.25f);
  sign->SetActive(false);
  // Longer than the whole tween, so one that ran on while hidden would have reached 2. The half
  // second after showing adds 1 to the 0.5 reached before; a fresh start from 0 would read only 1.
  Seconds(1);
  EXPECT_NEAR(sign->transform()->localPosition().y, 0.5f, 1e-3f);
  sign->SetActive(true);
  Seconds(0.5f);
  EXPECT_NEAR(sign->transform()->localPosition().y, 1.5f, 1e-3f);
}

TEST_F(TweenAnimationTest, UnknownEasesAndTypesAreReportedByField) {
  // Built with BuildTree, whose result carries the errors. All three fields are wrong at once, to
  // show that one bad value does not hide the others.
  BuildResult r = BuildTree(Json::parse(R"({"name": "x", "components": [{"type": "TweenAnimation",
      "ease": "out-quadd", "animationType": "Spin", "loopType": "PingPong"}]})"), "template 'x'");
  ASSERT_EQ(r.errors.size(), 3u);
  // The messages are joined before the search, so their order does not matter; the count above
  // rules out extra ones.
  std::string all;
  for (const std::string& e : r.errors) all += e + "\n";
  for (const char* want : {"TweenAnimation.ease: unknown ease 'out-quadd'",
                           "TweenAnimation.animationType: unknown value 'Spin'",
                           "TweenAnimation.loopType: unknown value 'PingPong'"})
    EXPECT_NE(all.find(want), std::string::npos) << all;
}

}  // namespace
