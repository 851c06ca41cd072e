/*
 * Checks that FindClickable looks up active objects by name or by slash-separated path and gives
 * nullptr when none fits. A path may begin below the root, and the first match in hierarchy order
 * wins.
 */
#include <gtest/gtest.h>

#include "UiFixtures.h"
#include "platform/ui/Clickable.h"

using namespace rh;

namespace {

class ClickableTest : public uitest::UiTest {};

TEST_F(ClickableTest, FindsTheFirstActiveObjectByNameOrPath) {
  Canvas* canvas = MakeCanvas();
  GameObject* pause = MakeRect("PanelPause", canvas->gameObject(), {0, 0}, {10, 10})->gameObject();
  GameObject* popup = MakeRect("PopupStore", canvas->gameObject(), {0, 0}, {10, 10})->gameObject();
  GameObject* closePause = MakeRect("button-close", pause, {0, 0}, {10, 10})->gameObject();
  GameObject* closeStore = MakeRect("button-close", popup, {0, 0}, {10, 10})->gameObject();

  EXPECT_EQ(FindClickable(scene(), "button-close"), closePause);
  pause->SetActive(false);
  EXPECT_EQ(FindClickable(scene(), "button-close"), closeStore) << "inactive objects are skipped";
  // The full path has to match: with its parent inactive, the search does not fall back to the
  // other button of the same name.
  EXPECT_EQ(FindClickable(scene(), "PanelPause/button-close"), nullptr);
  pause->SetActive(true);
  EXPECT_EQ(FindClickable(scene(), "PopupStore/button-close"), closeStore);
  EXPECT_EQ(FindClickable(scene(), "Canvas/PanelPause/button-close"), closePause) << "a path from a root";
  EXPECT_EQ(FindClickable(scene(), "button-nothing"), nullptr);
  EXPECT_EQ(FindClickable(scene(), ""), nullptr);

  GameObject* kept = GameObject::Create("advert-close");
  DontDestroyOnLoad(kept);
  // The overload without a scene searches both kept and ordinary objects.
  EXPECT_EQ(FindClickable("advert-close"), kept) << "objects that survive scene switches count too";
  EXPECT_EQ(FindClickable("button-close"), closePause);
}

}  // namespace
