/*
 * Checks the UI tween shortcuts on real components. Run advances time in fixed frames of 0.125 s,
 * so a test can stop a one-second tween exactly halfway and read the tweened field. The tests also
 * watch the shared Tweens registry, whose count must reach zero when the tweens finish and must
 * drop when a tweened component is destroyed.
 */
#include <gtest/gtest.h>

#include "UiFixtures.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

using namespace rh;

namespace {

class UiTweensTest : public uitest::UiTest {
 protected:
  static void Run(float seconds) {
    // Half a second gives frames at t = 0, 0.125, 0.25 and 0.375, four in all. The 1e-4 margin
    // keeps rounding in the argument from adding a fifth.
    for (float t = 0; t < seconds - 1e-4f; t += 0.125f) Frame({}, 0.125f);
  }
};

TEST_F(UiTweensTest, EachShortcutMovesItsValue) {
  Canvas* canvas = MakeCanvas();
  UIImage* image = MakeImage("image", canvas->gameObject(), {0, 0}, {100, 100});
  Text* text = MakeRect("text", canvas->gameObject(), {0, 0}, {100, 100})->gameObject()->AddComponent<Text>();
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  auto* mesh = GameObject::Create("mesh")->AddComponent<TextMesh>();
  RectTransform* rt = MakeRect("panel", canvas->gameObject(), {10, 20}, {100, 100});
  RectTransform* notice = MakeRect("notice", canvas->gameObject(), {0, 0}, {100, 100});

  // Linear easing puts each value at the mean of its start and goal at half time: a fill from 1 to
  // 0.25 reads 0.625.
  DOFade(image, 0, 1).SetEase(Ease::Linear);
  DOFade(text, 0.5f, 1).SetEase(Ease::Linear);
  DOFade(group, 0, 1).SetEase(Ease::Linear);
  DOFade(sprite, 0, 1).SetEase(Ease::Linear);
  DOColor(mesh, {1, 0, 0, 1}, 1).SetEase(Ease::Linear);
  DOFillAmount(image, 0.25f, 1).SetEase(Ease::Linear);
  DOSizeDelta(rt, {300, 50}, 1).SetEase(Ease::Linear);
  DOAnchorPosX(rt, 110, 1).SetEase(Ease::Linear);
  DOAnchorPosY(notice, -400, 1).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(text->color.a, 0.75f, 1e-4f);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(mesh->color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(image->fillAmount, 0.625f, 1e-4f);
  EXPECT_NEAR(rt->sizeDelta().x, 200, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().x, 60, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, 20, 1e-3f) << "the other axis is left alone";
  EXPECT_NEAR(notice->anchoredPosition().y, -200, 1e-3f);
  Run(0.5f);
  EXPECT_EQ(image->color.a, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(UiTweensTest, TweensDieWithTheirComponent) {
  Canvas* canvas = MakeCanvas();
  UIImage* keep = MakeImage("keep", canvas->gameObject(), {0, 0}, {100, 100});
  UIImage* gone = MakeImage("gone", canvas->gameObject(), {0, 0}, {100, 100});
  DOFade(keep, 0, 1);
  DOFade(gone, 0, 1);
  EXPECT_TRUE(Tweens::IsTweening(gone));
  // The 0.25 s run below leaves one-second tweens unfinished, so the count falls to 1 through the
  // destroyed object and not because time ran out.
  Destroy(gone->gameObject());
  Run(0.25f);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_EQ(Tweens::KillTweensOf(keep), 1);
}

}  // namespace
