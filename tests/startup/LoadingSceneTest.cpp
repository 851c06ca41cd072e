// The loading scene once the bundles are built: it asks the advert facade for the banner,
// then opens the home scene.
#include <gtest/gtest.h>

#include <string>

#include "core/GameTest.h"
#include "play/LevelBundles.h"
#include "services/AdsManager.h"
#include "services/AdsTestSupport.h"
#include "platform/ui/Slider.h"
#include "startup/LoadingScene.h"

namespace {

// Steps the loading scene through frames with a scripted advert sdk and counts the banner requests
// before and after the level bundles are installed. SetUp starts the scripted adverts after the
// base fixture, and TearDown ends them only once the base has torn down.
class LoadingSceneTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    sdk = adstest::StartScriptedAds();
    AdsManager::s_log = [](const std::string&) {};
  }
  void TearDown() override {
    GameTest::TearDown();
    AdsManager::s_log = nullptr;
    adstest::EndScriptedAds();
  }

  adstest::ScriptedAds* sdk = nullptr;
};

TEST_F(LoadingSceneTest, TheBannerIsLoadedWhenTheBundlesAreReadyAndThenHomeOpens) {
  for (bool banner : {true, false}) {
    Open("Loading");
    sdk->Take();
    MainModel::showAdBanner = banner;  // the remote setting
    rh::GameObject::Create("ads-manager")->AddComponent<AdsManager>();
    auto* loading = rh::GameObject::Create("loading")->AddComponent<LoadingScene>();
    loading->m_process = rh::Ref<rh::Slider>(rh::GameObject::Create("process")->AddComponent<rh::Slider>());
    loading->m_storeConfig = std::string(ROLLHOME_SOURCE_DIR) + "/content/catalogue/store.json";
    // No bundles are installed yet, so the count must be 0 even in the pass where the banner is
    // on.
    Frames(1);
    EXPECT_EQ(sdk->Count("load banner"), 0) << "not before the bundles are ready";

    // Local to the loop body, so each pass installs its own bundles, which are destroyed after the
    // engine reset below.
    playtest::LevelBundles bundles;
    ASSERT_TRUE(bundles.Install({}));
    Frames(5);
    // With the setting off nothing is requested, yet Home must still open.
    EXPECT_EQ(sdk->Count("load banner"), banner ? 1 : 0) << banner;
    EXPECT_EQ(rh::SceneManager::ActiveSceneName(), "Home") << banner;
    // Both passes share one SetUp, so the engine is reset here between them.
    rh::Engine::Get().Reset();
  }
}

}  // namespace
