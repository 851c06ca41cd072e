/*
 * Checks which elements lie under a screen point and in what order, topmost first. Tests build a
 * tree, call UpdateCanvases to place it, and pass points through At, which turns offsets from the
 * canvas centre into screen pixels. HitNames then reduces the hits to object names.
 */
#include <gtest/gtest.h>

#include "UiFixtures.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectMask2D.h"

using namespace rh;

namespace {

class RaycastTest : public uitest::UiTest {
 protected:
  std::vector<std::string> HitNames(Vec2 screen) {
    std::vector<RaycastResult> hits;
    RaycastAll(screen, hits);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->name());
    return names;
  }
};

TEST_F(RaycastTest, TopMostIsTheLastDrawnOfTheHighestCanvas) {
  Canvas* low = MakeCanvas("low", 0);
  Canvas* high = MakeCanvas("high", 5);
  Canvas* mid = MakeCanvas("mid", 1);
  MakeImage("back", low->gameObject(), {0, 0}, {400, 400});
  UIImage* panel = MakeImage("panel", mid->gameObject(), {0, 0}, {300, 300});
  MakeImage("panel-child", panel->gameObject(), {0, 0}, {100, 100});
  MakeImage("panel-later", mid->gameObject(), {50, 0}, {100, 100});
  MakeImage("popup", high->gameObject(), {120, 0}, {60, 60});
  UpdateCanvases();
  // Hits come in reverse drawing order: a higher sorting order comes first, and within a canvas
  // later siblings and children precede what they cover. The image panel-later runs from x = 0 to
  // 100, so its left edge counts as inside.
  EXPECT_EQ(HitNames(At(0, 0)), (std::vector<std::string>{"panel-later", "panel-child", "panel", "back"}));
  EXPECT_EQ(HitNames(At(120, 0)), (std::vector<std::string>{"popup", "panel", "back"}));
  EXPECT_EQ(HitNames(At(190, 0)), (std::vector<std::string>{"back"}));
  EXPECT_TRUE(HitNames(At(500, 0)).empty());
  EXPECT_EQ(RaycastTop(At(120, 0))->name(), "popup");
}

TEST_F(RaycastTest, SkipsWhatCannotTakeHits) {
  Canvas* canvas = MakeCanvas();
  MakeImage("back", canvas->gameObject(), {0, 0}, {400, 400});
  UIImage* decor = MakeImage("decor", canvas->gameObject(), {0, 0}, {100, 100});
  UIImage* hidden = MakeImage("hidden", canvas->gameObject(), {0, 0}, {100, 100});
  UIImage* off = MakeImage("off", canvas->gameObject(), {0, 0}, {100, 100});
  UIImage* group = MakeImage("passes", canvas->gameObject(), {0, 0}, {100, 100});
  UIImage* inGroup = MakeImage("passes-child", group->gameObject(), {0, 0}, {100, 100});
  UIImage* ownGroup = MakeImage("own-group", group->gameObject(), {0, 0}, {100, 100});
  // The elements share one centre, so one that wrongly took hits would show in the list. Turning
  // off blocksRaycasts applies to the branch, child included, but own-group ignores its parents
  // and can still be hit.
  decor->raycastTarget = false;
  hidden->gameObject()->SetActive(false);
  off->SetEnabled(false);
  group->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  ownGroup->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
  (void)inGroup;
  UpdateCanvases();
  EXPECT_EQ(HitNames(At(0, 0)), (std::vector<std::string>{"own-group", "back"}));
}

TEST_F(RaycastTest, MasksHideTheirBranchOutsideTheirRectangle) {
  Canvas* canvas = MakeCanvas();
  MakeImage("back", canvas->gameObject(), {0, 0}, {1000, 1000});
  RectTransform* view = MakeRect("viewport", canvas->gameObject(), {0, 0}, {200, 200});
  view->gameObject()->AddComponent<RectMask2D>();
  MakeImage("row", view->gameObject(), {0, 150}, {200, 200});  // half of it outside the mask
  UpdateCanvases();
  // The row covers y from 50 to 250 and the mask from -100 to 100: 80 lies in both, while 160 is
  // in the row but cut off by the mask.
  EXPECT_EQ(HitNames(At(0, 80)), (std::vector<std::string>{"row", "back"}));
  EXPECT_EQ(HitNames(At(0, 160)), (std::vector<std::string>{"back"}));
}

TEST_F(RaycastTest, CameraCanvasHitsFollowTheCamera) {
  Camera* cam = MakeCamera({0, 0});
  Canvas* canvas = MakeCanvas();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  MakeImage("button", canvas->gameObject(), {300, 0}, {100, 100});
  cam->transform()->SetPosition({40, -3, -10});
  cam->transform()->SetRotation(15);
  // The camera has moved and turned since the canvas was built; after this call the button is
  // still found 300 units right of the screen centre.
  UpdateCanvases();
  EXPECT_EQ(HitNames(At(300, 0)), (std::vector<std::string>{"button"}));
  EXPECT_TRUE(HitNames(At(0, 0)).empty());
}

}  // namespace
